#pragma once
// The player's address alone, out of a line of the console's address listing ("#03
// 192.0.2.14:26001"): what a ban by address or a copy of it needs.
#include <string>
#include <string_view>

namespace tallyhawk {

// The first dotted IPv4 address in the line (four numbers of 0 to 255, standing alone), without
// the player number or the port; empty when there is none.
std::string ListingIpv4(std::string_view line);

}  // namespace tallyhawk
