#pragma once
// What a user says to a running simulator, as lines or signals, turned into misbehaviours
// and roster changes; each misbehaviour is confirmed with a line "igi2-sim: now WHAT" on out,
// each roster change with "igi2-sim: join N NAME" or "igi2-sim: leave N NAME".
#include <cstdio>
#include <string_view>

#include "SimServer.h"

namespace tallyhawk::sim {

class SimControl {
  public:
    SimControl(SimServer& server, std::FILE* out, std::FILE* err)
        : server_(server), out_(out), err_(err) {}

    // One line from the user: a misbehaviour, a roster change, "quit" (returns false) or blank
    // (ignored).
    bool Say(std::string_view line);
    void Next();    // the next misbehaviour of the round
    void Normal();  // back to normal

  private:
    void Apply(const Misbehaviour& how);
    void ChangeRoster(std::string_view line);
    void Refuse(const std::string& why, const char* usage);

    SimServer& server_;
    std::FILE* out_;
    std::FILE* err_;
};

}  // namespace tallyhawk::sim
