/*
 * Turns log lines into COPY text rows that gather in one buffer until Clear. Add splits and cleans
 * a line, asks NextOrdinal for its place among equal lines, then appends its fields in the order
 * of kEventColumns. Clear leaves the ordinals alone, so a batch cut inside one second goes on
 * counting.
 */
#include "store/EventRows.h"

#include <array>

#include "history/Fold.h"
#include "history/LogLine.h"
#include "store/Pg.h"

namespace tallyhawk {

int EventRows::NextOrdinal(const std::string& server, const std::string& stamp,
                           const std::string& line) {
    // Only a server's latest stamp is remembered: a new one restarts the counts. A line met twice
    // in one second gets 0, then 1.
    Second& second = servers_[server];
    if (second.Stamp != stamp) {
        second.Stamp = stamp;
        second.Seen.clear();
    }
    return second.Seen[line]++;
}

bool EventRows::Add(std::string_view line) {
    LogColumns columns;
    LogStamp stamp;
    if (!SplitLogLine(line, columns) || !ParseLogStamp(columns.Text[kTime], stamp)) {
        return false;
    }
    // The store keeps UTF-8 only: a byte that is none becomes U+FFFD, as --history prints it.
    std::array<std::string, kActionColumns> text;
    std::string whole;
    for (int i = 0; i < columns.Count; ++i) {
        text[i] = ValidUtf8(std::string(columns.Text[i]));
        whole += (i == 0 ? "" : "\t") + text[i];
    }
    const int ordinal = NextOrdinal(text[kTarget], text[kTime], whole);
    const auto field = [this](std::string_view value) {
        AppendCopyField(rows_, value);
        rows_ += '\t';
    };
    // The time goes in twice, for at and for stamp.
    field(text[kTime]);
    for (const Column c : {kTime, kServer, kTarget, kEvent, kNumber, kName}) {
        field(text[c]);
    }
    field(FoldForSearch(ValidUtf8(UnescapeLogText(text[kName]))));
    for (const Column c : {kTeam, kAddress, kKills, kDeaths, kOnline}) {
        field(text[c]);
    }
    if (columns.Count == kActionColumns) {
        field(text[kDetail]);
    } else {
        // COPY's NULL, so a missing detail differs from an empty one.
        rows_ += "\\N\t";
    }
    rows_ += std::to_string(ordinal);
    rows_ += '\n';
    ++count_;
    return true;
}

void EventRows::Clear() {
    rows_.clear();
    count_ = 0;
}

}  // namespace tallyhawk
