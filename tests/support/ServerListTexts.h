#pragma once
// What the window says once a server is added to the list or removed from it, byte for byte.
#include <string>

namespace tallyhawk {

inline const std::string kServerAdded =
    "Server added in the list, To see server information, restart the program,Thankyou";
inline const std::string kServerRemoved =
    "Server has been removed from list, restart the program to apply changes. ";

}  // namespace tallyhawk
