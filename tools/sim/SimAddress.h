#pragma once
#include <string>

#include "SimRandom.h"

namespace tallyhawk::sim {

// "a.b.c.d:port" inside 192.0.2.0/24, 198.51.100.0/24 or 203.0.113.0/24: display text only,
// never contacted.
std::string MakePlayerAddress(SimRandom& random);

}  // namespace tallyhawk::sim
