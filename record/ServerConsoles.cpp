#include "record/ServerConsoles.h"

#include <algorithm>

#include "console/ConsoleActions.h"
#include "program/HiddenView.h"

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
    const std::string& password_;
};

}  // namespace

std::string EntryKey(const ProgramState& state, int k) {
    return state.Servers.ServerHosts[k] + ":" + state.Servers.ServerPorts[k];
}

std::vector<int> AllEntries(const ProgramState& state) {
    std::vector<int> entries;
    for (int k = 0; k < std::min(state.SessionCount(), state.Servers.Count()); ++k) {
        entries.push_back(k);
    }
    return entries;
}

void LogIn(ProgramState& state, const Passwords& passwords, const std::vector<int>& entries,
           RecordControls& out) {
    for (const int k : entries) {
        const auto password = passwords.find(EntryKey(state, k));
        ServerSession& session = state.SessionAt(k);
        if (password != passwords.end() && !session.LoggedIn) {
            PasswordView view(session, out, password->second);
            Login(session, session.Health, view);
        }
    }
    PrintConsoles(state, out);
}

void PrintConsoles(ProgramState& state, RecordControls& out) {
    for (int k = 0; k < std::min(state.SessionCount(), state.Servers.Count()); ++k) {
        ServerSession& session = state.SessionAt(k);
        for (const std::string& line : session.ConsoleLines) {
            out.ConsoleLine(EntryKey(state, k), line);
        }
        session.ConsoleLines.clear();
    }
}

}  // namespace tallyhawk
