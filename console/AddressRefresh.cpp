/*
 * Asks the server for its player listing, stores the addresses by player number and copies them
 * into the IP column of both team tables. The number in a row's first column is what ties the row
 * to its address, so the tables need their numbers before the refresh.
 */
#include "console/AddressRefresh.h"

#include "console/ConsoleReply.h"
#include "health/Health.h"
#include "model/IntConvert.h"
#include "status/ReadPlayerNumber.h"

namespace tallyhawk {

namespace {

bool ValidNumber(int n) {
    return n >= 0 && n < kAddressSlots;
}

void ClearIpColumns(Controls& view) {
    for (Control grid : {Control::t, Control::t2}) {
        for (int row = 1; row <= kPlayerRows; ++row) {
            view.SetCell(grid, kIpColumn, row, "");
        }
    }
}

void FillIpColumns(const PlayerAddresses& addresses, Controls& view) {
    for (Control grid : {Control::t, Control::t2}) {
        for (int row = 1; row <= kPlayerRows; ++row) {
            const auto n = TryStrToInt(view.Cell(grid, 0, row));
            // Rows whose first cell holds no usable number keep whatever their IP cell shows.
            if (n && ValidNumber(*n)) {
                view.SetCell(grid, kIpColumn, row, addresses[*n]);
            }
        }
    }
}

}  // namespace

bool StoreAddressLines(const std::vector<std::string>& listing, PlayerAddresses& addresses) {
    bool examined = false;
    // Five lines examine indexes 1 and 3; four examine only 1, since 3 is then the last.
    for (std::size_t i = 1; i + 1 < listing.size(); i += 2) {
        const std::string& line = listing[i];
        if (line.empty()) {
            continue;
        }
        examined = true;
        const int n = ReadPlayerNumber(line, 2, 0);
        if (ValidNumber(n)) {
            // Drops the line's last character; the empty check above keeps size() - 1 from
            // wrapping.
            addresses[n] = line.substr(0, line.size() - 1);
        }
    }
    return examined;
}

void RefreshAddresses(ServerLink& link, HealthState& health, Controls& view) {
    link.u.Send(ConsoleDatagram("sv finger"));
    std::vector<std::string> listing;
    DrainConsoleReplies(link.u, [&](const std::string& line) { listing.push_back(line); });
    NoteConsoleLines(health, link.LoggedIn, listing);
    // Emptied first, so a number missing from the new listing does not keep an earlier player's
    // address.
    link.Addresses.fill(std::string());
    if (StoreAddressLines(listing, link.Addresses)) {
        ClearIpColumns(view);
    }
    FillIpColumns(link.Addresses, view);
}

}  // namespace tallyhawk
