/*
 * Collects the file offsets of the lines that hold the followed texts. Search adds a block's new
 * names and addresses to texts_, each with that block's offset, then looks for every text known so
 * far. Once the first reading is over, HeadEnd tells how far the log must be read again, and
 * Before looks in those blocks for the texts learned after them. Passing either cap empties the
 * lines and turns usable_ off for good.
 */
#include "history/TextsMet.h"

#include <algorithm>

#include "history/LogPrefilter.h"

namespace tallyhawk {

namespace {

std::size_t LineStart(std::string_view block, std::size_t at) {
    // In "ab\ncd" a match at 4 searches back from 3, finds the newline at 2 and gives 3. At 0
    // nothing lies before, and at - 1 would wrap around.
    const std::size_t newline = at == 0 ? std::string_view::npos : block.rfind('\n', at - 1);
    return newline == std::string_view::npos ? 0 : newline + 1;
}

}  // namespace

void AddLinesHolding(std::string_view block, const std::vector<std::string>& texts,
                     std::vector<std::size_t>& starts) {
    for (const std::string& text : texts) {
        for (std::size_t place = FindBytes(block, text, false); place != std::string_view::npos;) {
            starts.push_back(LineStart(block, place));
            // Goes on after the line's end, so a text found twice in one line adds its start once;
            // two texts in it add it twice.
            const std::size_t end = block.find('\n', place);
            place = end == std::string_view::npos ? end : FindBytes(block, text, false, end + 1);
        }
    }
}

TextsMet::TextsMet(std::size_t mostTexts, std::size_t mostLines)
    : mostTexts_(mostTexts), mostLines_(mostLines) {}

void TextsMet::Search(std::uint64_t at, std::string_view block,
                      const std::vector<std::string>& names,
                      const std::vector<std::string>& addresses) {
    if (!usable_) {
        return;
    }
    if (at != end_) {
        gaps_.emplace_back(end_, at);
    }
    end_ = at + block.size();
    for (const auto* list : {&names, &addresses}) {
        for (const std::string& text : *list) {
            const auto seen = std::find_if(texts_.begin(), texts_.end(),
                                           [&text](const auto& met) { return met.first == text; });
            if (seen == texts_.end()) {
                texts_.emplace_back(text, at);
            }
        }
    }
    if (texts_.size() > mostTexts_) {
        usable_ = false;
        lines_ = {};
        return;
    }
    std::vector<std::string> all;
    for (const auto& met : texts_) {
        all.push_back(met.first);
    }
    Add(at, block, all);
}

std::uint64_t TextsMet::HeadEnd() const {
    std::uint64_t end = 0;
    for (const auto& met : texts_) {
        end = std::max(end, met.second);
    }
    return usable_ ? end : 0;
}

void TextsMet::Before(std::uint64_t at, std::string_view block) {
    std::vector<std::string> late;
    for (const auto& met : texts_) {
        // With texts learned at 0 and 4096, HeadEnd is 4096 and the block at 0 is searched for the
        // second alone.
        if (at < met.second) {
            late.push_back(met.first);
        }
    }
    Add(at, block, late);
}

void TextsMet::Add(std::uint64_t at, std::string_view block,
                   const std::vector<std::string>& texts) {
    if (!usable_ || texts.empty()) {
        return;
    }
    std::vector<std::size_t> starts;
    AddLinesHolding(block, texts, starts);
    for (const std::size_t start : starts) {
        lines_.push_back(at + start);
    }
    // Repeated starts count towards the cap, since only Lines drops them.
    if (lines_.size() > mostLines_) {
        usable_ = false;
        lines_ = {};
    }
}

std::vector<std::uint64_t> TextsMet::Lines() const {
    std::vector<std::uint64_t> lines = lines_;
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

}  // namespace tallyhawk
