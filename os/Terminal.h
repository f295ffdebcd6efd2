#pragma once
// Whether a standard stream is a terminal, for progress that only a person watching wants.
#include <cstdio>

namespace tallyhawk {

bool IsTerminal(std::FILE* stream);

}  // namespace tallyhawk
