#pragma once
// The console logins of the servers the passwords file names: each one logged in to at the
// start (or when it joins the list), and again when it answers but has forgotten the login (a
// restarted server) or did not answer at the start, at most once per retry period. A password
// the server refused is not tried again.
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/Moment.h"
#include "program/ProgramState.h"
#include "record/Passwords.h"
#include "record/RecordControls.h"

namespace tallyhawk {

class Logins {
  public:
    Logins(Passwords passwords, std::chrono::milliseconds retry)
        : passwords_(std::move(passwords)), retry_(retry) {}

    // A login waits for its answer: stopping, asked before each one, ends the round early so
    // that a request to end is not kept waiting behind many silent servers.
    using Stopping = std::function<bool()>;

    // Logs in to the entries given that have a password and are not logged in.
    void LogIn(ProgramState& state, const std::vector<int>& entries, RecordControls& out,
               const Moment& now, const Stopping& stopping);
    // Logs in again where a retry is due: see above.
    void Renew(ProgramState& state, RecordControls& out, const Moment& now,
               const Stopping& stopping);

  private:
    struct Try {
        Moment At;
        bool Refused = false;  // the server answered the password with a refusal
    };
    void Attempt(ServerSession& session, const std::string& key, const std::string& password,
                 RecordControls& out, const Moment& now);
    bool Due(const ServerSession& session, const std::string& key, const Moment& now) const;

    Passwords passwords_;
    std::chrono::milliseconds retry_;
    std::map<std::string, Try> tries_;  // by host:port
};

}  // namespace tallyhawk
