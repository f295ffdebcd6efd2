#pragma once
// Player names as they show up on public servers: blanks, punctuation, clan tags and a few
// Latin-1 letters stored as single raw bytes. None contains a backslash.
#include <string>
#include <vector>

#include "SimRandom.h"

namespace tallyhawk::sim {

const std::vector<std::string>& NamePool();

// A name that is not in taken; once the pool runs out, a pool name with a counter appended.
std::string PickName(SimRandom& random, const std::vector<std::string>& taken);

}  // namespace tallyhawk::sim
