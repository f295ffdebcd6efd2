/*
 * Turns a user's lines and signals into changes of the server's behaviour. Say reads a line, while
 * Next and Normal need no text; changes from all three go through Apply, which switches the server
 * first and only then confirms on out.
 */
#include "SimControl.h"

#include <string>

namespace tallyhawk::sim {

bool SimControl::Say(std::string_view line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return true;
    }
    const auto last = line.find_last_not_of(" \t\r");
    if (line.substr(first, last - first + 1) == "quit") {
        return false;
    }
    std::string error;
    if (const auto how = ParseMisbehaviour(line, error)) {
        Apply(*how);
    } else {
        std::fprintf(err_, "igi2-sim: %s\n%s", error.c_str(), kMisbehaviourUsage);
        std::fflush(err_);
    }
    return true;
}

void SimControl::Next() {
    Apply(NextMisbehaviour(server_.CurrentMisbehaviour()));
}

void SimControl::Normal() {
    Apply(Misbehaviour{});
}

void SimControl::Apply(const Misbehaviour& how) {
    // A port that cannot be bound again throws NetError; it is reported on err and the simulator
    // keeps taking lines.
    try {
        server_.Misbehave(how);
        std::fprintf(out_, "igi2-sim: now %s\n", DescribeMisbehaviour(how).c_str());
        std::fflush(out_);
    } catch (const NetError& error) {
        std::fprintf(err_, "igi2-sim: %s failed: %s\n", DescribeMisbehaviour(how).c_str(),
                     error.what());
        std::fflush(err_);
    }
}

}  // namespace tallyhawk::sim
