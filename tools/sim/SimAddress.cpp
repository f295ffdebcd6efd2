/*
 * Builds an address text from three random draws, taken in the order network, host, port; changing
 * that order would change the addresses a given random sequence produces.
 */
#include "SimAddress.h"

#include <array>

namespace tallyhawk::sim {

std::string MakePlayerAddress(SimRandom& random) {
    static constexpr std::array<const char*, 3> kNetworks = {"192.0.2.", "198.51.100.",
                                                             "203.0.113."};
    std::string address = kNetworks[static_cast<std::size_t>(random.Below(3))];
    // The bounds leave out 0 and 255, the network and broadcast addresses of a /24.
    address += std::to_string(random.Between(1, 254));
    address += ':';
    address += std::to_string(random.Between(1024, 65535));
    return address;
}

}  // namespace tallyhawk::sim
