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
        line_.Columns[++line_.Tabs] = at + 1;
        if (line_.Tabs == kAddress + 1 && Kept()) {
            starts_.push_back(line_.Start);
        }
    }

    void End(std::size_t at) {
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
    const std::string bare = ListingIpv4(field);
    return !bare.empty() && addresses.Contains(TextKey(bare));
}

void AddKeptLines(std::string_view block, const HistoryKeep& keep, bool names,
                  std::vector<std::size_t>& starts) {
    KeptScan scan(block, keep, names, starts);
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 64 <= block.size(); i += 64) {
        std::uint64_t tabs = 0;
        std::uint64_t ends = 0;
        ByteMarks(block.data() + i, tabs, ends);
        while (true) {
            // The tabs before the next line end, then that end: no branch on each mark's kind.
            const std::uint64_t before = ends == 0 ? ~std::uint64_t{0} : (ends & (0 - ends)) - 1;
            for (std::uint64_t line = tabs & before; line != 0 && scan.WantsTabs();
                 line &= line - 1) {
                scan.Tab(i + static_cast<std::size_t>(std::countr_zero(line)));
            }
            if (ends == 0) {
                break;
            }
            scan.End(i + static_cast<std::size_t>(std::countr_zero(ends)));
            tabs &= ~(before << 1 | 1);
            ends &= ends - 1;
        }
    }
#endif
    for (; i < block.size(); ++i) {
        if (block[i] == '\n') {
            scan.End(i);
        } else if (block[i] == '\t') {
            scan.Tab(i);
        }
    }
    scan.Finish();
}

}  // namespace tallyhawk
