/*
 * Picks out the lines of a block that belong to kept players without parsing them. EachMark
 * reports tabs and line ends to a KeptScan, which judges a line as soon as the tab after its
 * address arrives, and otherwise at its LF or at the end of the block. The judgement looks the
 * name up in the kept names and hands the address column to ListsKeptAddress.
 */
#include "history/KeptColumns.h"

#include <bit>
#include <cstdint>
#include <string>

#include "history/ByteMarks.h"
#include "history/LogLine.h"
#include "model/ListingAddress.h"

namespace tallyhawk {

namespace {

// The line being scanned: where it and its columns up to the one after the address start.
struct LineMarks {
    std::size_t Start = 0;
    int Tabs = 0;
    std::size_t Columns[kAddress + 2] = {};
};

class KeptScan {
  public:
    KeptScan(std::string_view block, const HistoryKeep& keep, bool names,
             std::vector<std::size_t>& starts)
        : block_(block), keep_(keep), names_(names), starts_(starts) {}

    // Past the address only the line's end matters.
    bool WantsTabs() const { return line_.Tabs <= kAddress; }

    void Tab(std::size_t at) {
        if (!WantsTabs()) {
            return;
        }
        // Tab n opens column n one byte past itself; the check above keeps the index within
        // kAddress + 1, the array's last slot.
        line_.Columns[++line_.Tabs] = at + 1;
        if (line_.Tabs == kAddress + 1 && Kept()) {
            starts_.push_back(line_.Start);
        }
    }

    void End(std::size_t at) {
        // A line with more tabs was already judged in Tab, so none is added twice.
        if (line_.Tabs <= kAddress) {
            starts_.push_back(line_.Start);
        }
        line_ = LineMarks{};
        line_.Start = at + 1;
    }

    void Finish() {
        if (line_.Start < block_.size() && line_.Tabs <= kAddress) {
            starts_.push_back(line_.Start);
        }
    }

  private:
    std::string_view Column(int n) const {
        // The next column starts one past the tab that closes this one, hence the - 1.
        return block_.substr(line_.Columns[n], line_.Columns[n + 1] - 1 - line_.Columns[n]);
    }

    bool Kept() const {
        return (names_ && keep_.Names.Find(TextKey(Column(kName))) != nullptr) ||
               ListsKeptAddress(Column(kAddress), keep_.Addresses);
    }

    std::string_view block_;
    const HistoryKeep& keep_;
    bool names_;
    std::vector<std::size_t>& starts_;
    LineMarks line_;
};

}  // namespace

bool ListsKeptAddress(std::string_view field, const KeySet& addresses) {
    if (field.empty()) {
        return false;
    }
    std::string_view listed = field;
    if (listed[0] == '#') {
        const std::size_t space = listed.find(' ');
        listed.remove_prefix(space == std::string_view::npos ? 0 : space + 1);
    }
    listed = listed.substr(0, listed.find(':'));
    if (IsBareIpv4(listed)) {
        return addresses.Contains(TextKey(listed));
    }
    // When the trimmed text is no bare IPv4 address, the whole field is read instead; an empty
    // answer counts as not listed.
    const std::string bare = ListingIpv4(field);
    return !bare.empty() && addresses.Contains(TextKey(bare));
}

void AddKeptLines(std::string_view block, const HistoryKeep& keep, bool names,
                  std::vector<std::size_t>& starts) {
    KeptScan scan(block, keep, names, starts);
    EachMark(
        block, [&scan] { return scan.WantsTabs(); }, [&scan](std::size_t i) { scan.Tab(i); },
        [&scan](std::size_t i) { scan.End(i); });
    scan.Finish();
}

}  // namespace tallyhawk
