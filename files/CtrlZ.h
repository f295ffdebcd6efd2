#pragma once

namespace tallyhawk {

// A Ctrl-Z ends a text file for its readers, as it ended DOS text files: what follows is kept
// but never read.
inline constexpr char kCtrlZ = 26;

}  // namespace tallyhawk
