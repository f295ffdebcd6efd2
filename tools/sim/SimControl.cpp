/*
 * Turns a line of user input, or a call to Next or Normal, into a change on SimServer. Say passes
 * a roster command to ChangeRoster and hands other text to the misbehaviour parser, whose result
 * goes to Apply. A confirmation is printed to out_ only after the server call has returned;
 * refusals and failures go to err_. Each message is flushed, so a program reading through a pipe
 * gets it at once.
 */
#include "SimControl.h"

#include <stdexcept>
#include <string>

namespace tallyhawk::sim {

bool SimControl::Say(std::string_view line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return true;
    }
    const auto last = line.find_last_not_of(" \t\r");
    // last is an index, not a length, hence the + 1: for two blanks, quit and a carriage return,
    // first is 2, last is 5 and the length is 4. Only this comparison uses the trimmed text; the
    // parsers get the line as it came.
    if (line.substr(first, last - first + 1) == "quit") {
        return false;
    }
    std::string error;
    if (IsRosterCommand(line)) {
        ChangeRoster(line);
    } else if (const auto how = ParseMisbehaviour(line, error)) {
        Apply(*how);
    } else {
        Refuse(error, kMisbehaviourUsage);
    }
    return true;
}

void SimControl::ChangeRoster(std::string_view line) {
    std::string error;
    const auto command = ParseRosterCommand(line, error);
    if (!command) {
        Refuse(error, kRosterUsage);
        return;
    }
    if (command->At) {
        Refuse("at is for the --roster file; a line on standard input is done at once", "");
        return;
    }
    const bool join = command->What == RosterCommand::Kind::Join;
    try {
        const int number = server_.Play(*command);
        std::fprintf(out_, "igi2-sim: %s %d %s\n", join ? "join" : "leave", number,
                     command->Name.c_str());
        std::fflush(out_);
    } catch (const std::invalid_argument& refusal) {
        Refuse(std::string(join ? "join" : "leave") + " refused: " + refusal.what(), "");
    }
}

void SimControl::Refuse(const std::string& why, const char* usage) {
    std::fprintf(err_, "igi2-sim: %s\n%s", why.c_str(), usage);
    std::fflush(err_);
}

void SimControl::Next() {
    Apply(NextMisbehaviour(server_.CurrentMisbehaviour()));
}

void SimControl::Normal() {
    Apply(Misbehaviour{});
}

void SimControl::Apply(const Misbehaviour& how) {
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
