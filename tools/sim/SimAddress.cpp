/*
 * Gives out made-up addresses without repeats and checks addresses that users type. Each made-up
 * address is one index below kCount, built from network, host and port, so given_ stores plain
 * numbers and Text turns one into words.
 */
#include "SimAddress.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace tallyhawk::sim {

namespace {

constexpr std::array<const char*, 3> kNetworks = {"192.0.2.", "198.51.100.", "203.0.113."};
constexpr std::uint32_t kHosts = 254;
// The ports 1024 to 65535: 65535 - 1024 + 1.
constexpr std::uint32_t kPorts = 64512;
constexpr std::uint32_t kFirstPort = 1024;

std::string Text(std::uint32_t index) {
    const std::uint32_t port = index % kPorts;
    const std::uint32_t host = index / kPorts % kHosts;
    const std::uint32_t network = index / kPorts / kHosts;
    return kNetworks[network] + std::to_string(host + 1) + ':' + std::to_string(port + kFirstPort);
}

// A number low..high, the whole of text.
bool IsNumber(std::string_view text, int low, int high) {
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [at, code] = std::from_chars(text.data(), end, value);
    return !text.empty() && text.size() <= 5 &&
           text.find_first_not_of("0123456789") == std::string_view::npos && code == std::errc() &&
           at == end && value >= low && value <= high;
}

}  // namespace

std::string MadeUpAddresses::Next(SimRandom& random) {
    if (given_.size() >= kCount) {
        throw std::length_error("every made-up address is given");
    }
    // Drawn in the order of earlier versions, so a seed still gives the roster it gave.
    const auto network = static_cast<std::uint32_t>(random.Below(3));
    // Host and port are made to count from 0 for the index; Text adds the 1 and kFirstPort back.
    const auto host = static_cast<std::uint32_t>(random.Between(1, 254)) - 1;
    const auto port = static_cast<std::uint32_t>(random.Between(1024, 65535)) - kFirstPort;
    std::uint32_t index = (network * kHosts + host) * kPorts + port;
    // Ends because the size check above leaves at least one index free, and the modulo wraps the
    // search from the last to the first.
    while (!given_.insert(index).second) {
        index = (index + 1) % kCount;  // taken: the next one up is as good
    }
    return Text(index);
}

bool IsPlayerAddress(std::string_view text) {
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos || !IsNumber(text.substr(colon + 1), 1, 65535)) {
        return false;
    }
    std::string_view ip = text.substr(0, colon);
    for (int part = 0; part < 4; ++part) {
        // The fourth part takes all that is left, so "1.2.3.4.5:80" fails on "4.5", and "1.2.3:80"
        // fails earlier for want of a third dot.
        const auto dot = part < 3 ? ip.find('.') : ip.size();
        if (dot == std::string_view::npos || !IsNumber(ip.substr(0, dot), 0, 255)) {
            return false;
        }
        ip.remove_prefix(part < 3 ? dot + 1 : dot);
    }
    return ip.empty();
}

}  // namespace tallyhawk::sim
