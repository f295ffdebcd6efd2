#include "status/DecodeStatus.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/IntConvert.h"
#include "status/ReadPlayerNumber.h"
#include "status/SplitText.h"

namespace tallyhawk {

namespace {

constexpr std::size_t kFirstPlayerItem = 63;
constexpr std::size_t kItemsPerPlayer = 10;
constexpr int kNumberPosition = 8;  // "player_N": the number starts at the 8th character
constexpr int kNoNumber = 99;

const std::string& Item(const std::vector<std::string>& items, std::size_t index) {
    if (index >= items.size()) {
        throw DecodeError("status reply too short: item " + std::to_string(index) + " missing");
    }
    return items[index];
}

std::string Flag(const std::string& item) {
    return item == "0" ? "No " : "Yes";
}

StatusSummary ReadSummary(const std::vector<std::string>& items) {
    StatusSummary summary;
    summary.HostName = Item(items, 8);
    summary.HostPort = Item(items, 10);
    summary.MapName = Item(items, 12);
    summary.GameType = Item(items, 14);
    summary.NumPlayers = StrToInt(Item(items, 16));
    summary.MaxPlayers = StrToInt(Item(items, 18));
    summary.TimeLeft = Item(items, 28);
    summary.AutoBalance = Flag(Item(items, 34));
    summary.Dedicated = Flag(Item(items, 52));
    summary.Password = Flag(Item(items, 54));
    summary.IgiRounds = Item(items, 60);
    summary.ConspRounds = Item(items, 62);
    return summary;
}

// Field by field, so a missing item leaves the fields before it new and the rest old.
void ReadPlayer(const std::vector<std::string>& items, std::size_t base, PlayerSlot& slot) {
    slot.Id = IntToStr(ReadPlayerNumber(Item(items, base), kNumberPosition, kNoNumber));
    slot.Name = Item(items, base + 1);
    slot.Kills = Item(items, base + 3);
    slot.Dies = Item(items, base + 5);
    slot.Ping = Item(items, base + 7);
    slot.Team = Item(items, base + 9) == "0" ? "IGI" : "Consp";
}

}  // namespace

StatusSummary DecodeStatus(std::string_view reply, PlayerTable& players) {
    std::vector<std::string> items;
    SplitText(reply, "\\", items);
    StatusSummary summary = ReadSummary(items);
    // More players than the table holds: the rest of the reply is not read.
    const int count = std::min(summary.NumPlayers, kPlayerSlots);
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        ReadPlayer(items, kFirstPlayerItem + kItemsPerPlayer * index, players[index]);
    }
    return summary;
}

}  // namespace tallyhawk
