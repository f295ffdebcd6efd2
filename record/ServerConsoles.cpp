/*
 * Forwards the sessions' waiting console lines to the record controls under a host:port key,
 * pairing session k with table entry k.
 */
#include "record/ServerConsoles.h"

#include <algorithm>

namespace tallyhawk {

std::string EntryKey(const ProgramState& state, int k) {
    return state.Servers.ServerHosts[k] + ":" + state.Servers.ServerPorts[k];
}

std::vector<int> AllEntries(const ProgramState& state) {
    std::vector<int> entries;
    for (int k = 0; k < std::min(state.SessionCount(), state.Servers.Count()); ++k) {
        entries.push_back(k);
    }
    return entries;
}

void PrintConsoles(ProgramState& state, RecordControls& out) {
    // The smaller count bounds k in both lists: with 3 sessions and 5 entries, only 0, 1 and 2 are
    // visited.
    for (int k = 0; k < std::min(state.SessionCount(), state.Servers.Count()); ++k) {
        ServerSession& session = state.SessionAt(k);
        for (const std::string& line : session.ConsoleLines) {
            out.ConsoleLine(EntryKey(state, k), line);
        }
        session.ConsoleLines.clear();
    }
}

}  // namespace tallyhawk
