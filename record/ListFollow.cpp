/*
 * Keeps the running program's server list in step with its config file. Load takes the whole list
 * over; Follow then acts only when the file's stamp has changed, and merges by host and port.
 * Entries present on both sides keep their sessions, vanished ones are removed and new ones are
 * appended, so the order here can differ from the file's.
 */
#include "record/ListFollow.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "program/HiddenView.h"
#include "serverlist/TextFile.h"

namespace tallyhawk {

namespace {

// The name is no part of the key: a renamed entry keeps its session, while a changed port makes it
// another server.
std::string KeyOf(const ServerTable& table, int k) {
    return table.ServerHosts[k] + ":" + table.ServerPorts[k];
}

// The first entry of table with key, or -1.
int Find(const ServerTable& table, const std::string& key) {
    for (int k = 0; k < table.Count(); ++k) {
        if (KeyOf(table, k) == key) {
            return k;
        }
    }
    return -1;
}

std::optional<ServerTable> ReadTable(const std::filesystem::path& file, std::string& problem) {
    try {
        return ParseServerTable(ReadLines(file));
    } catch (const std::exception& e) {
        problem = e.what();
        return std::nullopt;
    }
}

void Remove(ProgramState& state, int k, Controls& out) {
    ServerSession& session = state.SessionAt(k);
    // The listeners hear of the stop before RemoveEntry destroys the session; one already paused
    // is not told again.
    if (!session.Health.Paused) {
        HiddenView view(session, out);
        session.Events.PollingStopped(StopReason::Removed, view);
    }
    state.RemoveEntry(k);
}

}  // namespace

bool ListWatch::Load(ProgramState& state, std::string& problem) {
    // Taken before the read, so a change made during it shows as a new stamp at the next Follow.
    stamp_ = StampOf(state.ConfigFile);
    std::optional<ServerTable> table = ReadTable(state.ConfigFile, problem);
    if (!table) {
        return false;
    }
    state.Servers = std::move(*table);
    state.FollowServers();
    state.Show(-1);
    return true;
}

ListChange ListWatch::Follow(ProgramState& state, Controls& out, std::string& problem) {
    const FileStamp stamp = StampOf(state.ConfigFile);
    if (stamp == stamp_) {
        return {};
    }
    // Kept even if the read fails: the problem is reported once, the old list stays, and the file
    // is tried again when it next changes.
    stamp_ = stamp;
    const std::optional<ServerTable> fresh = ReadTable(state.ConfigFile, problem);
    if (!fresh) {
        return {};
    }
    // Backwards, because a removal shifts the later entries down: removing 2 leaves 1 and 0 where
    // they were.
    for (int k = state.Servers.Count() - 1; k >= 0; --k) {
        const int at = Find(*fresh, KeyOf(state.Servers, k));
        if (at < 0) {
            Remove(state, k, out);
        } else {
            state.Servers.ServerNames[k] = fresh->ServerNames[at];
        }
    }
    ListChange change{true, {}};
    for (int j = 0; j < fresh->Count(); ++j) {
        // Looks in the growing list, so a new server that the file lists twice is added once.
        if (Find(state.Servers, KeyOf(*fresh, j)) < 0) {
            // The count before the append is the new entry's index: with 3 entries held, the first
            // one added is 3.
            change.Added.push_back(state.Servers.Count());
            for (auto column : {&ServerTable::ServerNames, &ServerTable::ServerHosts,
                                &ServerTable::ServerPorts}) {
                (state.Servers.*column).push_back(((*fresh).*column)[j]);
            }
        }
    }
    // Needed before returning, so that each index in Added has its session.
    state.FollowServers();
    return change;
}

}  // namespace tallyhawk
