#include "console/Greeting.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/ConsoleReply.h"

namespace tallyhawk {

namespace {

bool InSnapshot(const GreetState& greet, const std::string& id) {
    return std::find(greet.Snapshot.begin(), greet.Snapshot.end(), id) != greet.Snapshot.end();
}

void TakeSnapshot(const ServerLink& link, GreetState& greet) {
    for (const PlayerSlot& slot : link.Players) {
        if (!slot.Id.empty() && !InSnapshot(greet, slot.Id)) {
            greet.Snapshot.push_back(slot.Id);
        }
    }
}

// Slots beyond the current player count keep old players, so one number may stand in several
// slots; each number is greeted once a tick.
void GreetNewcomers(ServerLink& link, const GreetState& greet) {
    std::vector<std::string> greeted;
    for (const PlayerSlot& slot : link.Players) {
        if (InSnapshot(greet, slot.Id) || !Greetable(slot.Name) ||
            std::find(greeted.begin(), greeted.end(), slot.Id) != greeted.end()) {
            continue;
        }
        link.u.Send(GreetingCommand(slot.Name));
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
        return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 32;
    });
}

void ToggleGreeting(Controls& view) {
    view.SetTimerEnabled(Control::Timer3, view.Checked(Control::CheckBox2));
}

void GreetTick(ServerLink& link, GreetState& greet, Controls& view) {
    if (!view.Checked(Control::CheckBox2) || !link.LoggedIn) {
        return;
    }
    if (greet.Phase) {
        TakeSnapshot(link, greet);
    } else {
        GreetNewcomers(link, greet);
    }
    greet.Phase = !greet.Phase;
    view.SetTimerPeriod(Control::Timer3,
                        greet.Phase ? kGreetSnapshotDelayMs : kGreetCompareDelayMs);
    if (greet.Phase) {
        greet.Snapshot.clear();
    }
}

}  // namespace tallyhawk
