/*
 * Asks the server for its player listing, keeps the address lines by player number and copies them
 * into the IP column of both team tables. RefreshAddresses drives it: replies are drained into a
 * list, stored in state.Addresses, then matched to table rows through the number in column 0. A
 * valid number without a stored line gets an empty cell.
 */
#include "console/AddressRefresh.h"

#include "common/IntConvert.h"
#include "console/ConsoleReply.h"
#include "health/Health.h"
#include "status/ReadPlayerNumber.h"

namespace tallyhawk {

namespace {

bool ValidNumber(int n) {
    return n >= 0 && n < kAddressSlots;
}

void ClearIpColumns(View& view) {
    for (Control grid : {Control::t, Control::t2}) {
        for (int row = 1; row <= kPlayerRows; ++row) {
            view.SetCell(grid, kIpColumn, row, "");
        }
    }
}

void FillIpColumns(const PlayerAddresses& addresses, View& view) {
    for (Control grid : {Control::t, Control::t2}) {
        for (int row = 1; row <= kPlayerRows; ++row) {
            const auto n = TryStrToInt(view.Cell(grid, 0, row));
            if (n && ValidNumber(*n)) {
                view.SetCell(grid, kIpColumn, row, addresses[*n]);
            }
        }
    }
}

}  // namespace

bool StoreAddressLines(const std::vector<std::string>& listing, PlayerAddresses& addresses) {
    bool examined = false;
    // The bound leaves out the last line: of 5 lines, indexes 1 and 3 are read; of 4, index 1
    // alone.
    for (std::size_t i = 1; i + 1 < listing.size(); i += 2) {
        const std::string& line = listing[i];
        if (line.empty()) {
            continue;
        }
        examined = true;
        const int n = ReadPlayerNumber(line, 2, 0);
        if (ValidNumber(n)) {
            // Drops the line's final character; the line is not empty here, so size() - 1 cannot
            // wrap.
            addresses[n] = line.substr(0, line.size() - 1);
        }
    }
    return examined;
}

void RefreshAddresses(ProgramState& state, View& view) {
    state.u.Send(ConsoleDatagram("sv finger"));
    std::vector<std::string> listing;
    DrainConsoleReplies(state.u, [&](const std::string& line) { listing.push_back(line); });
    NoteConsoleLines(state.Health, state.LoggedIn, listing);
    // Emptied first, so the address of a player who left does not stay under a number someone else
    // may take.
    state.Addresses.fill(std::string());
    if (StoreAddressLines(listing, state.Addresses)) {
        // FillIpColumns skips rows without a valid number, so their old addresses go away here.
        ClearIpColumns(view);
    }
    FillIpColumns(state.Addresses, view);
}

}  // namespace tallyhawk
