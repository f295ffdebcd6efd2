/*
 * Queues the newcomers that successive poll replies reveal and sends each a console announcement,
 * one per call of GreetTick. NoteGreetReply and GreetAtLogin fill Waiting; GreetTick empties it
 * from the front and drops whoever may no longer be greeted. They share one GreetState, whose
 * Known flag tells a server that has replied from one that has not.
 */
#include "console/Greeting.h"

#include <algorithm>

#include "console/ConsoleReply.h"
#include "model/RiskyName.h"

namespace tallyhawk {

namespace {

bool Holds(const auto& players, const GreetPlayer& player) {
    return std::find(players.begin(), players.end(), player) != players.end();
}

// A newcomer who leaves and returns while still in the queue keeps the old place and is greeted
// once.
void Wait(GreetState& greet, const GreetPlayer& player) {
    if (!Holds(greet.Waiting, player)) {
        greet.Waiting.push_back(player);
    }
}

// Asked when sending, not when queueing, since a later reply may have shown that the player left.
bool MayGreet(const GreetState& greet, const GreetPlayer& player, bool refuseRisky) {
    return Holds(greet.Present, player) && Greetable(player.Name) &&
           !(refuseRisky && RiskyName(player.Name));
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
    // Without the cast, bytes from 128 up are negative where char is signed and would count as
    // control characters.
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 32;
    });
}

// Slots beyond the reply's count are an older reply's and never taken for players here.
void NoteGreetReply(GreetState& greet, const std::vector<PlayerSlot>& players, bool greeting) {
    std::vector<GreetPlayer> present;
    present.reserve(players.size());
    for (const PlayerSlot& slot : players) {
        present.push_back({slot.Id, slot.Name});
    }
    // With 1 Ann present, a reply of 1 Bob and 2 Cy queues both, as 1 Bob differs from 1 Ann.
    if (greeting && (greet.Known || greet.GreetFirstReply)) {
        for (const GreetPlayer& player : present) {
            if (!greet.Known || !Holds(greet.Present, player)) {
                Wait(greet, player);
            }
        }
    }
    // Replaced after the comparison, and also while not greeting, so that switching the greeting
    // on later does not queue players already seen.
    greet.Present = std::move(present);
    greet.Known = true;
    greet.GreetFirstReply = false;
}

void GreetAtLogin(GreetState& greet, bool alsoPresent) {
    // With no reply there is nobody to queue yet; the wish is left for NoteGreetReply, which uses
    // it once.
    if (!greet.Known) {
        greet.GreetFirstReply = alsoPresent;
        return;
    }
    if (alsoPresent) {
        for (const GreetPlayer& player : greet.Present) {
            Wait(greet, player);
        }
    }
}

// The spacing of greetings holds across servers: the last one may have gone a moment ago.
void ForgetGreeted(GreetState& greet) {
    const auto lastSent = greet.LastSent;
    greet = GreetState{};
    greet.LastSent = lastSent;
}

void ToggleGreeting(GreetState& greet, Controls& view) {
    const bool on = view.Checked(Control::CheckBox2);
    view.SetTimerEnabled(Control::Timer3, on);
    if (!on) {
        greet.Waiting.clear();
    }
}

// A greeting is one datagram sent between handlers, so it never comes between a poll's query
// and its reply, nor inside a listing.
void GreetTick(ServerLink& link, GreetState& greet, Controls& view, bool refuseRisky,
               std::chrono::steady_clock::time_point now) {
    if (!view.Checked(Control::CheckBox2) || !link.LoggedIn) {
        return;
    }
    if (greet.LastSent && now - *greet.LastSent < kGreetSpacing) {
        return;
    }
    // Skipped players cost no waiting: the loop goes on to the next one within the same tick.
    while (!greet.Waiting.empty()) {
        const GreetPlayer player = greet.Waiting.front();
        greet.Waiting.pop_front();
        if (MayGreet(greet, player, refuseRisky)) {
            link.u.Send(GreetingCommand(player.Name));
            greet.LastSent = now;
            return;
        }
    }
}

}  // namespace tallyhawk
