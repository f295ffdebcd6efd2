/*
 * Logs in to the servers whose host:port has a password, and decides when a login is worth another
 * try. LogIn and Renew both go through Attempt, which runs Login against a hidden view holding the
 * password, then stores in tries_ when that was and whether it was refused. Due reads that record
 * back for Renew. Both rounds still print the consoles when stopping cuts them short.
 */
#include "record/Logins.h"

#include "console/ConsoleActions.h"
#include "program/HiddenView.h"
#include "record/ServerConsoles.h"

namespace tallyhawk {

namespace {

// A hidden session's controls that answer the password box, as the window's would while the
// admin logs in.
class PasswordView : public HiddenView {
  public:
    PasswordView(ServerSession& session, Controls& out, const std::string& password)
        : HiddenView(session, out), password_(password) {}
    std::string Text(Control c) const override {
        return c == Control::Edit6 ? password_ : HiddenView::Text(c);
    }

  private:
    // Only a reference, so the string must outlive the view; Attempt's view is a local that ends
    // before its password argument does.
    const std::string& password_;
};

}  // namespace

void Logins::Attempt(ServerSession& session, const std::string& key, const std::string& password,
                     RecordControls& out, const Moment& now) {
    // The line is emptied first so that one found after Login can only come from this try; if none
    // came, the earlier line is put back.
    const std::string refusalBefore = session.Health.RefusalLine;
    session.Health.RefusalLine.clear();
    PasswordView view(session, out, password);
    Login(session, session.Health, view);
    const bool refused = !session.LoggedIn && !session.Health.RefusalLine.empty();
    if (session.Health.RefusalLine.empty()) {
        session.Health.RefusalLine = refusalBefore;
    }
    // A silent server is stored with Refused false, which leaves it open to a retry.
    tries_[key] = {now, refused};
}

void Logins::LogIn(ProgramState& state, const std::vector<int>& entries, RecordControls& out,
                   const Moment& now, const Stopping& stopping) {
    for (const int k : entries) {
        if (stopping()) {
            break;
        }
        const std::string key = EntryKey(state, k);
        const auto password = passwords_.find(key);
        if (password != passwords_.end() && !state.SessionAt(k).LoggedIn) {
            Attempt(state.SessionAt(k), key, password->second, out, now);
        }
    }
    PrintConsoles(state, out);
}

// Only a server that answered since the last try, so a silent one is not asked in vain.
bool Logins::Due(const ServerSession& session, const std::string& key, const Moment& now) const {
    if (session.LoggedIn && !session.Health.Refused) {
        return false;
    }
    const auto last = tries_.find(key);
    if (last == tries_.end()) {
        return true;
    }
    // With a 60 s retry and a last try at 100 s, a check at 160 s is due if the last reply came at
    // 130 s, but not if it came at 90 s.
    return !last->second.Refused && now.Steady - last->second.At.Steady >= retry_ &&
           session.Health.LastReply && session.Health.LastReply->Steady > last->second.At.Steady;
}

void Logins::Renew(ProgramState& state, RecordControls& out, const Moment& now,
                   const Stopping& stopping) {
    for (const int k : AllEntries(state)) {
        if (stopping()) {
            break;
        }
        const std::string key = EntryKey(state, k);
        const auto password = passwords_.find(key);
        if (password != passwords_.end() && Due(state.SessionAt(k), key, now)) {
            // Attempt takes a login still marked as standing for success, so an old true could
            // hide a refusal.
            state.SessionAt(k).LoggedIn = false;
            Attempt(state.SessionAt(k), key, password->second, out, now);
        }
    }
    PrintConsoles(state, out);
}

}  // namespace tallyhawk
