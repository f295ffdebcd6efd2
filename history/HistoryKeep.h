#pragma once
// Which players a PlayerHistory keeps whole, so that its memory follows what it is asked rather
// than how many names and addresses the log holds. The others' lines still open and close
// sessions on their servers (a gap or a new stretch of polling ends everyone's), but once closed
// those sessions are forgotten, and their names are kept only to tell who else used a kept
// player's address.
#include <cstddef>
#include <cstdint>

#include "history/HashTables.h"

namespace tallyhawk {

struct HistoryKeep {
    bool All = true;  // every player; the rest below only bounds it
    // TextKey of the names kept, as the log writes them, each with the number of its latest line
    // in the log (its rank when some must go).
    KeyValues Names;
    // TextKey of bare addresses whose other names are wanted: those of the kept players.
    KeySet Addresses;
    // Names first met on a later line than this are kept too (the log grew after the names
    // were picked).
    std::size_t KeepNewAfterLine = SIZE_MAX;
    // Beyond either, the players seen longest ago are let go.
    std::size_t MostPlayers = SIZE_MAX;
    std::size_t MostBytes = SIZE_MAX;
};

}  // namespace tallyhawk
