/*
 * Orders the rows of the Servers view by comparing keys instead of cell texts. KeyOf reduces one
 * cell to a SortKey, SortsBefore compares two keys, and SortedOrder sorts row positions with it,
 * leaving the rows themselves in place. One now serves the whole sort, so ages and states cannot
 * shift between two comparisons.
 */
#include "program/ServerOrder.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <tuple>

namespace tallyhawk {

namespace {

// One cell made comparable: a column fills the members it needs and the rest stay equal, so they
// do not affect Tie. Known is left out of Tie because it must not follow the sort's direction.
struct SortKey {
    bool Known = true;
    long long First = 0;
    long long Second = 0;
    std::string Text;  // ASCII case folded, then as it is

    auto Tie() const { return std::tie(First, Second, Text); }
};

std::string Folded(const std::string& text) {
    std::string folded = text;
    std::transform(folded.begin(), folded.end(), folded.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    // The '\0' ranks below every other byte, so a text still sorts before a longer one that begins
    // with it. The original spelling behind it separates texts that differ in case alone: "Abc"
    // comes before "abc".
    return folded + '\0' + text;
}

SortKey Number(long long value, bool known) {
    SortKey key;
    key.Known = known;
    key.First = value;
    return key;
}

SortKey KeyOf(const ServerRow& row, ServerColumn column, const Moment& now) {
    switch (column) {
        case ServerColumn::Name:
            return {true, 0, 0, Folded(row.Name)};
        case ServerColumn::Address:
            return {true, 0, 0, Folded(row.Address)};
        case ServerColumn::Map:
            return {row.Players >= 0, 0, 0, Folded(row.Map)};
        case ServerColumn::Players:
            // Equal player counts fall back on the maximum: ascending, 12/16 comes before 12/24.
            return {row.Players >= 0, row.Players, row.MaxPlayers, {}};
        case ServerColumn::Watched:
            return Number(row.Watched, row.Watched >= 0);
        case ServerColumn::RoundTrip:
            return Number(row.RoundTrip.count(), row.RoundTrip.count() >= 0);
        case ServerColumn::LastReply:  // by age: the latest reply first
            return Number(row.LastReply ? (now.Steady - row.LastReply->Steady).count() : 0,
                          row.LastReply.has_value());
        case ServerColumn::State:
            // The enumerators' order in ServerState is the sort order, so rearranging them changes
            // this column.
            return Number(static_cast<long long>(StateOf(row, now)), true);
    }
    return {};
}

}  // namespace

bool SortsBefore(const ServerRow& a, const ServerRow& b, ServerColumn column, bool ascending,
                 const Moment& now) {
    const SortKey x = KeyOf(a, column, now);
    const SortKey y = KeyOf(b, column, now);
    // Tested before ascending is looked at, which keeps unknown cells last in both directions.
    if (x.Known != y.Known) {
        return x.Known;
    }
    if (x.Known && x.Tie() != y.Tie()) {
        return ascending ? x.Tie() < y.Tie() : y.Tie() < x.Tie();
    }
    // Ties, and pairs that are both unknown, go by list place whatever the direction.
    return a.Index < b.Index;
}

std::vector<int> SortedOrder(const std::vector<ServerRow>& rows, ServerColumn column,
                             bool ascending, const Moment& now) {
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const auto& x = rows[static_cast<std::size_t>(a)];
        const auto& y = rows[static_cast<std::size_t>(b)];
        return SortsBefore(x, y, column, ascending, now);
    });
    return order;
}

}  // namespace tallyhawk
