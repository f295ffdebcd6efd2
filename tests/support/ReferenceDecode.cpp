#include "support/ReferenceDecode.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/IntConvert.h"
#include "status/DecodeStatus.h"
#include "status/ReadPlayerNumber.h"
#include "status/SplitText.h"

namespace tallyhawk::reference {

namespace {

const std::string& Item(const std::vector<std::string>& items, std::size_t index) {
    // The first missing item asked for is the one named in the message, so the order of the reads
    // below decides which error a short reply gives.
    if (index >= items.size()) {
        throw DecodeError("status reply too short: item " + std::to_string(index) + " missing");
    }
    return items[index];
}

std::string Flag(const std::string& item) {
    // Only an exact "0" means no; an empty item or "00" gives "Yes". The blank after "No" makes
    // both answers three characters long.
    return item == "0" ? "No " : "Yes";
}

StatusSummary ReadSummary(const std::vector<std::string>& items) {
    StatusSummary summary;
    // The reply begins with a backslash, so item 0 is the empty text before it, keys fall on odd
    // items and values on even ones. The host name is the fourth pair and its value is therefore
    // item 2 * 4 = 8.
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

void ReadPlayer(const std::vector<std::string>& items, std::size_t base, PlayerSlot& slot) {
    // The id comes from the key at base, while the other fields come from values. The slot is
    // filled in place, so when an item is missing, the fields before it have already changed.
    slot.Id = IntToStr(ReadPlayerNumber(Item(items, base), 8, 99));
    slot.Name = Item(items, base + 1);
    slot.Kills = Item(items, base + 3);
    slot.Dies = Item(items, base + 5);
    slot.Ping = Item(items, base + 7);
    slot.Team = Item(items, base + 9) == "0" ? "IGI" : "Consp";
}

}  // namespace

StatusSummary DecodeStatus(std::string_view reply, PlayerTable& players) {
    std::vector<std::string> items;
    tallyhawk::SplitText(reply, "\\", items);
    // A summary that throws leaves the player table untouched, as no slot has been written yet.
    StatusSummary summary = ReadSummary(items);
    // Limits the slots written but not the NumPlayers returned. A count of zero or less skips the
    // loop, and slots past the count keep their old content.
    const int count = std::min(summary.NumPlayers, kPlayerSlots);
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // A player takes five pairs, or ten items, after the 63 items of the summary: player 2
        // starts at 63 + 20 = 83.
        ReadPlayer(items, 63 + 10 * index, players[index]);
    }
    return summary;
}

std::string Outcome(Decoder decode, std::string_view reply, PlayerTable& players) {
    try {
        const StatusSummary s = decode(reply, players);
        const std::string fields[] = {s.HostName,
                                      s.HostPort,
                                      s.MapName,
                                      s.GameType,
                                      IntToStr(s.NumPlayers),
                                      IntToStr(s.MaxPlayers),
                                      s.TimeLeft,
                                      s.AutoBalance,
                                      s.Dedicated,
                                      s.Password,
                                      s.IgiRounds,
                                      s.ConspRounds};
        std::string text = "decoded";
        for (const std::string& field : fields) {
            text += "|" + field;
        }
        return text;
    } catch (const DecodeError& e) {
        return std::string("DecodeError: ") + e.what();
    } catch (const ConvertError& e) {
        return std::string("ConvertError: ") + e.what();
    }
}

bool SameTable(const PlayerTable& a, const PlayerTable& b) {
    // Compares the whole table, including slots past the player count, so a stray write there
    // shows up too.
    return std::equal(a.begin(), a.end(), b.begin(), [](const PlayerSlot& x, const PlayerSlot& y) {
        return x.Id == y.Id && x.Name == y.Name && x.Kills == y.Kills && x.Dies == y.Dies &&
               x.Ping == y.Ping && x.Team == y.Team;
    });
}

}  // namespace tallyhawk::reference
