#pragma once
// The lines of a block that are the kept players', told by their columns: for players behind
// more addresses than are worth searching for one by one. One scan finds both the tabs and the
// line ends, and no line is parsed or copied unless its address is at least a bare IPv4 one.
#include <cstddef>
#include <string_view>
#include <vector>

#include "history/HashTables.h"
#include "history/HistoryKeep.h"

namespace tallyhawk {

// Whether the address column lists one of addresses (TextKey of bare addresses), as
// BareListedAddress reads it.
bool ListsKeptAddress(std::string_view field, const KeySet& addresses);

// Adds the start of each line of block that lists a kept address or, with names, is a kept
// player's, in order; a line cut short before the end of its address counts. The lines end in
// LF; a last line without one is cut short.
void AddKeptLines(std::string_view block, const HistoryKeep& keep, bool names,
                  std::vector<std::size_t>& starts);

}  // namespace tallyhawk
