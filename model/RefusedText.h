#pragma once
// A text the user typed that the program cannot send or store as it is. The same text is refused
// the same way every time, until the user mends it.
#include <exception>

namespace tallyhawk {

class RefusedText : public std::exception {};

}  // namespace tallyhawk
