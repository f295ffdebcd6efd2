#pragma once
// Program-wide state beside the window, created once and kept for the whole run: the server
// list, the player actions, and one session per entry of the list, of which one is shown.
#include <filesystem>
#include <memory>
#include <vector>

#include "actions/ActionsState.h"
#include "program/ConsoleDesk.h"
#include "program/ServerSession.h"
#include "serverlist/ServerTable.h"

namespace tallyhawk {

struct ProgramState {
    ProgramState();
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    std::filesystem::path ConfigFile = "config.cfg";
    // This program is the folder's recorder (playerlog/RecorderMark.h): each session made from
    // now on says so to the other copies while it records its server.
    bool Recorder = false;
    ServerTable Servers;
    ActionsState Actions;

    // The session the window shows: the chosen entry's, or with none chosen a spare one that
    // aims at no server, so that the handlers need not ask.
    ServerSession& Shown() { return *ShownSlot().Session; }
    const ServerSession& Shown() const;
    ConsoleDesk& ShownDesk() { return ShownSlot().Desk; }
    int ShownIndex() const { return shown_; }

    // The sessions of the list's entries, in its order.
    int SessionCount() const { return static_cast<int>(slots_.size()); }
    ServerSession& SessionAt(int index) { return *slots_.at(index).Session; }
    ConsoleDesk& DeskAt(int index) { return slots_.at(index).Desk; }

    // Makes a session for each entry of Servers that has none yet, aimed at its host and port;
    // the sessions already made stay as they are.
    void FollowServers();
    // Entry index left the list: its entry of Servers and its session go, the others keep
    // theirs; the shown entry stays shown (removing it shows the spare).
    void RemoveEntry(int index);
    // Every session's watch, and those made later, reads the notes from source (the clan's
    // store) rather than players.notes; nothing goes back to the file.
    void UseNotes(std::shared_ptr<NotesSource> source);
    const std::shared_ptr<NotesSource>& Notes() const { return notes_; }

    // Entry index becomes the shown one (-1 or an index the list does not hold: the spare).
    void Show(int index);

  private:
    struct Slot {
        std::unique_ptr<ServerSession> Session;
        ConsoleDesk Desk;
    };
    Slot& ShownSlot() { return shown_ < 0 ? spare_ : slots_[shown_]; }

    Slot spare_;
    std::vector<Slot> slots_;
    int shown_ = -1;
    std::shared_ptr<NotesSource> notes_;
};

}  // namespace tallyhawk
