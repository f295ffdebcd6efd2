// Console replies: the input as one datagram to unframe, and as the lines of a "sv finger"
// listing walked into address entries that live across inputs, as they do across polls.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "console/AddressRefresh.h"
#include "console/ConsoleReply.h"
#include "model/PlayerAddresses.h"

namespace tallyhawk {
namespace {

using fuzz::Require;

void CheckTrim(std::string_view datagram) {
    const std::size_t frame = kConsoleHeadBytes + kConsoleTailBytes;
    const std::string_view expected =
        datagram.size() > frame ? datagram.substr(kConsoleHeadBytes, datagram.size() - frame)
                                : std::string_view();
    Require(TrimConsoleReply(datagram) == expected, "the line is not the datagram without frame");
}

// Every LF ends a line; what follows the last one is a line too, even when empty.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    for (auto at = text.find('\n'); at != std::string_view::npos; at = text.find('\n')) {
        lines.emplace_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    lines.emplace_back(text);
    return lines;
}

void CheckListing(const std::vector<std::string>& listing) {
    static PlayerAddresses addresses;  // kept across inputs
    static PlayerAddresses previous;   // as the input before left them
    const bool examined = StoreAddressLines(listing, addresses);

    // Address lines: odd indexes, never the last line, never empty.
    std::set<std::string> stored;
    for (std::size_t i = 1; i + 1 < listing.size(); i += 2) {
        if (!listing[i].empty()) {
            stored.insert(listing[i].substr(0, listing[i].size() - 1));
        }
    }
    Require(examined == !stored.empty(), "examined does not tell whether an address line came");
    // Compared rather than copied whole each time: fuzzed lines grow long.
    for (std::size_t n = 0; n < addresses.size(); ++n) {
        if (addresses[n] != previous[n]) {
            Require(stored.count(addresses[n]) == 1, "an entry that is no address line");
            previous[n] = addresses[n];
        }
    }
}

}  // namespace
}  // namespace tallyhawk

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    tallyhawk::CheckTrim(input);
    tallyhawk::CheckListing(tallyhawk::Lines(input));
    return 0;
}
