// Status replies cut at backslashes and decoded into one table that lives across inputs, as
// the poll keeps it across replies. Only the decoder's own errors are expected.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "model/IntConvert.h"
#include "status/DecodeStatus.h"
#include "status/SplitText.h"

namespace tallyhawk {
namespace {

using fuzz::Require;

// Separators as SplitText meets them: leftmost first, never overlapping.
struct Separators {
    std::size_t Count = 0;
    bool EndText = false;     // the last one ends the text
    bool RightAfter = false;  // ... and follows the one before it (or the start) directly
    std::string Rest;         // the text without them
};

Separators Scan(std::string_view text, std::string_view separator) {
    Separators found;
    std::size_t end = 0;  // just after the previous separator
    for (auto at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, end)) {
        ++found.Count;
        found.Rest.append(text.substr(end, at - end));
        found.EndText = at + separator.size() == text.size();
        found.RightAfter = found.EndText && at == end;
        end = at + separator.size();
    }
    found.Rest.append(text.substr(end));
    return found;
}

// One item per separator plus the text after the last one; a separator that directly follows
// another at the end of the text adds no item of its own.
void CheckSplit(std::string_view text, std::string_view separator) {
    std::vector<std::string> items = {"left over"};
    SplitText(text, separator, items);
    std::string joined;
    for (const std::string& item : items) {
        Require(item.find(separator) == std::string::npos, "an item holds the separator");
        joined += item;
    }
    const Separators found = Scan(text, separator);
    Require(joined == found.Rest, "items differ from the text");
    const std::size_t expected = text.empty() ? 0 : found.Count + (found.RightAfter ? 0 : 1);
    Require(items.size() == expected, "a wrong number of items");
    Require(!found.EndText || items.back().empty(), "a separator at the end gives no empty item");
}

bool SameSlot(const PlayerSlot& a, const PlayerSlot& b) {
    return a.Id == b.Id && a.Name == b.Name && a.Kills == b.Kills && a.Dies == b.Dies &&
           a.Ping == b.Ping && a.Team == b.Team;
}

bool IsFlag(const std::string& text) {
    return text == "No " || text == "Yes";
}

void CheckDecoded(const StatusSummary& summary, const PlayerTable& players, int written) {
    Require(IsFlag(summary.AutoBalance) && IsFlag(summary.Dedicated) && IsFlag(summary.Password),
            "a flag other than \"No \" or \"Yes\"");
    for (int i = 0; i < written; ++i) {
        const PlayerSlot& slot = players[static_cast<std::size_t>(i)];
        Require(slot.Team == "IGI" || slot.Team == "Consp", "a team other than IGI or Consp");
        // One or two characters of the key: "-9" to "99", hexadecimal ones included.
        const auto id = TryStrToInt(slot.Id);
        Require(id && *id >= -9 && *id <= 99 && IntToStr(*id) == slot.Id,
                "an Id that is not a plain player number");
    }
}

void CheckDecode(std::string_view reply) {
    static PlayerTable players;   // kept across inputs, never emptied
    static PlayerTable previous;  // players as the input before left them
    int written = kPlayerSlots;   // a failed decode may have written any slot
    try {
        const StatusSummary summary = DecodeStatus(reply, players);
        written = std::clamp(summary.NumPlayers, 0, kPlayerSlots);
        CheckDecoded(summary, players, written);
    } catch (const ConvertError&) {
    } catch (const DecodeError&) {
    }
    // Compared rather than copied whole each time: fuzzed names grow long.
    for (int i = 0; i < kPlayerSlots; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (!SameSlot(players[index], previous[index])) {
            Require(i < written, "a slot beyond the player count changed");
            previous[index] = players[index];
        }
    }
}

}  // namespace
}  // namespace tallyhawk

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    tallyhawk::CheckSplit(reply, "\\");
    tallyhawk::CheckSplit(reply, "\\\\");
    tallyhawk::CheckDecode(reply);
    return 0;
}
