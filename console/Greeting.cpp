/*
 * Greets players who join, by comparing the player slots with a snapshot of ids taken about three
 * seconds earlier. GreetTick runs two alternating halves on one timer: one fills
 * state.GreetSnapshot, the other sends an announcement for ids absent from it and then empties it.
 * state.GreetPhase says which half is due.
 */
#include "console/Greeting.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/ConsoleReply.h"

namespace tallyhawk {

namespace {

bool InSnapshot(const ProgramState& state, const std::string& id) {
    return std::find(state.GreetSnapshot.begin(), state.GreetSnapshot.end(), id) !=
           state.GreetSnapshot.end();
}

void TakeSnapshot(ProgramState& state) {
    for (const PlayerSlot& slot : state.Players) {
        if (!slot.Id.empty() && !InSnapshot(state, slot.Id)) {
            state.GreetSnapshot.push_back(slot.Id);
        }
    }
}

// Slots beyond the current player count keep old players, so one number may stand in several
// slots; each number is greeted once a tick.
void GreetNewcomers(ProgramState& state) {
    std::vector<std::string> greeted;
    for (const PlayerSlot& slot : state.Players) {
        if (InSnapshot(state, slot.Id) || !Greetable(slot.Name) ||
            std::find(greeted.begin(), greeted.end(), slot.Id) != greeted.end()) {
            continue;
        }
        state.u.Send(GreetingCommand(slot.Name));
        // GreetSnapshot is left alone here; a newcomer enters it with the next snapshot, and that
        // is what prevents a second greeting.
        greeted.push_back(slot.Id);
    }
}

}  // namespace

std::string GreetingCommand(std::string_view name) {
    std::string announcement = "lo announce (\"Hello ";
    announcement += name;
    announcement += " !!\")";
    return ConsoleDatagram(announcement);
}

bool Greetable(std::string_view name) {
    if (name.empty() || name == " ") {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative,
        // count as below 32 and bar the name.
        return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 32;
    });
}

void ToggleGreeting(View& view) {
    view.SetTimerEnabled(Control::Timer3, view.Checked(Control::CheckBox2));
}

void GreetTick(ProgramState& state, View& view) {
    if (!view.Checked(Control::CheckBox2) || !state.LoggedIn) {
        // Leaving before the flip keeps the half that was due for the next active tick.
        return;
    }
    if (state.GreetPhase) {
        TakeSnapshot(state);
    } else {
        GreetNewcomers(state);
    }
    state.GreetPhase = !state.GreetPhase;
    view.SetTimerPeriod(Control::Timer3,
                        state.GreetPhase ? kGreetSnapshotDelayMs : kGreetCompareDelayMs);
    // The phase has already flipped, so true means the comparison just ran. Clearing drops the ids
    // of players who left, so they can be greeted when they return.
    if (state.GreetPhase) {
        state.GreetSnapshot.clear();
    }
}

}  // namespace tallyhawk
