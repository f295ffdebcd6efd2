/*
 * Keeps one session per entry of the server list: slot k belongs to entry k of Servers, and
 * FollowServers and RemoveEntry hold the two aligned. Show moves the Shown flag from one session
 * to another, with the spare standing in while shown_ is -1. Slots hold their sessions by pointer,
 * so a session stays at its address when slots_ grows or closes a gap.
 */
#include "program/ProgramState.h"

#include <utility>

#include "model/IntConvert.h"

namespace tallyhawk {

ProgramState::ProgramState() : spare_{std::make_unique<ServerSession>(ConfigFile, Actions), {}} {}

const ServerSession& ProgramState::Shown() const {
    return shown_ < 0 ? *spare_.Session : *slots_[shown_].Session;
}

void ProgramState::FollowServers() {
    // Starting at SessionCount() makes the missing sessions alone: with 2 sessions and 4 entries,
    // those for 2 and 3.
    for (int k = SessionCount(); k < Servers.Count(); ++k) {
        auto session = std::make_unique<ServerSession>(ConfigFile, Actions);
        session->Shown = false;
        session->PlayersLog.AsRecorder = Recorder;
        session->Watch.Source = notes_;
        session->u.SetHost(Servers.ServerHosts[k]);
        // A port that is no number stays unset; the poll reports it as it always did.
        if (const auto port = TryStrToInt(Servers.ServerPorts[k])) {
            session->u.SetPort(*port);
        }
        slots_.push_back({std::move(session), {}});
    }
}

void ProgramState::UseNotes(std::shared_ptr<NotesSource> source) {
    notes_ = std::move(source);
    spare_.Session->Watch.Source = notes_;
    for (Slot& slot : slots_) {
        slot.Session->Watch.Source = notes_;
    }
}

void ProgramState::RemoveEntry(int index) {
    if (index < 0 || index >= Servers.Count()) {
        return;
    }
    const auto at = [index](auto& column) { column.erase(column.begin() + index); };
    at(Servers.ServerNames);
    at(Servers.ServerHosts);
    at(Servers.ServerPorts);
    if (index < SessionCount()) {
        // Worked out before Show(-1) overwrites shown_: with 3 shown, removing 1 gives 2 and
        // removing 3 gives -1.
        const int shown = shown_ == index ? -1 : (shown_ > index ? shown_ - 1 : shown_);
        // The spare takes over while the slot goes, so shown_ does not point into a list that is
        // shifting.
        Show(-1);
        at(slots_);
        Show(shown);
    }
}

void ProgramState::Show(int index) {
    ShownSlot().Session->Shown = false;
    shown_ = index >= 0 && index < SessionCount() ? index : -1;
    ShownSlot().Session->Shown = true;
}

}  // namespace tallyhawk
