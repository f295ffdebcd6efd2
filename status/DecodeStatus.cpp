#include "status/DecodeStatus.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "model/IntConvert.h"
#include "status/ByteScan.h"
#include "status/ReadPlayerNumber.h"

namespace tallyhawk {

namespace {

constexpr std::size_t kFirstPlayerItem = 63;
constexpr std::size_t kItemsPerPlayer = 10;
constexpr int kNumberPosition = 8;  // "player_N": the number starts at the 8th character
constexpr int kNoNumber = 99;

// The reply's items as SplitText with "\\" cuts them, read by position in rising order: found by
// counting separators, never copied into a list, so a poll costs no allocation beyond a name
// that outgrows its slot. Those items are the pieces between separators, except that the empty
// piece after a separator that ends the text is an item only when a word comes before it.
class Items {
  public:
    explicit Items(std::string_view reply) : reply_(reply), separators_(reply, '\\') {}

    // The callers never go back, only ask the same item again.
    std::string_view operator[](std::size_t index) {
        if (index + 1 != next_) {
            MoveTo(index);
        }
        return current_;
    }

  private:
    static constexpr auto kNone = std::string_view::npos;

    void MoveTo(std::size_t index) {
        std::size_t start = start_;
        for (; next_ < index && start != kNone; ++next_) {
            const std::size_t separator = separators_.Next();
            start = separator == kNone ? kNone : separator + 1;
        }
        if (start == kNone || !StartsItem(start)) {
            throw DecodeError("status reply too short: item " + std::to_string(index) + " missing");
        }
        const std::size_t end = separators_.Next();
        current_ = reply_.substr(start, end == kNone ? kNone : end - start);
        start_ = end == kNone ? kNone : end + 1;
        next_ = index + 1;
    }

    // Whether a piece that starts just after a separator (or at 0) is an item.
    bool StartsItem(std::size_t start) const {
        if (start < reply_.size()) {
            return true;
        }
        return start >= 2 && reply_[start - 2] != '\\';
    }

    std::string_view reply_;
    ByteFinder separators_;
    std::size_t start_ = 0;  // where item next_ starts; kNone after the last item
    std::size_t next_ = 0;
    std::string_view current_;  // item next_ - 1
};

const char* Flag(std::string_view item) {
    return item == "0" ? "No " : "Yes";
}

StatusSummary ReadSummary(Items& items) {
    StatusSummary summary;
    summary.HostName = items[8];
    summary.HostPort = items[10];
    summary.MapName = items[12];
    summary.GameType = items[14];
    summary.NumPlayers = StrToInt(items[16]);
    summary.MaxPlayers = StrToInt(items[18]);
    summary.TimeLeft = items[28];
    summary.AutoBalance = Flag(items[34]);
    summary.Dedicated = Flag(items[52]);
    summary.Password = Flag(items[54]);
    summary.IgiRounds = items[60];
    summary.ConspRounds = items[62];
    return summary;
}

// Field by field, so a missing item leaves the fields before it new and the rest old. The
// slot's texts are assigned in place and keep their buffers from poll to poll.
void ReadPlayer(Items& items, std::size_t base, PlayerSlot& slot) {
    slot.Id = IntToStr(ReadPlayerNumber(items[base], kNumberPosition, kNoNumber));
    slot.Name = items[base + 1];
    slot.Kills = items[base + 3];
    slot.Dies = items[base + 5];
    slot.Ping = items[base + 7];
    slot.Team = items[base + 9] == "0" ? "IGI" : "Consp";
}

}  // namespace

StatusSummary DecodeStatus(std::string_view reply, PlayerTable& players) {
    Items items(reply);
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
