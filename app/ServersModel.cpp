/*
 * Feeds a table view with servers and keeps each row's identity while the list is refreshed and
 * sorted. SetRows matches new rows to shown ones by id, drops those gone, updates the rest in
 * place, appends the new ones and then lets Resort put them in order. rows_ and ids_ run in
 * parallel and must change together. The time given to SetRows is kept, since both sorting and
 * cell texts use it until the next refresh.
 */
#include "app/ServersModel.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "app/Bytes.h"
#include "program/ServerCells.h"
#include "program/ServerOrder.h"

namespace tallyhawk {

namespace {

// A server is its name and address: when an entry above it is removed its index changes, and
// it is still the same row. Entries alike in both are told apart by their order in the file.
std::vector<std::string> IdsOf(const std::vector<ServerRow>& rows) {
    // Numbering goes by Index, not by the order the rows come in, so twins keep their numbers
    // however the caller sorted them.
    std::vector<std::size_t> byIndex(rows.size());
    std::iota(byIndex.begin(), byIndex.end(), std::size_t{0});
    std::sort(byIndex.begin(), byIndex.end(),
              [&rows](std::size_t a, std::size_t b) { return rows[a].Index < rows[b].Index; });
    std::map<std::string, int> seen;
    std::vector<std::string> ids(rows.size());
    for (const std::size_t at : byIndex) {
        std::string id = rows[at].Name + '\n' + rows[at].Address;
        // The count starts at 0: two entries alike in name and address get ids ending in 0 and 1.
        ids[at] = id + '\n' + std::to_string(seen[id]++);
    }
    return ids;
}

bool RightAligned(ServerColumn column) {
    return column == ServerColumn::Players || column == ServerColumn::Watched ||
           column == ServerColumn::RoundTrip || column == ServerColumn::LastReply;
}

}  // namespace

void ServersModel::SetRows(std::vector<ServerRow> rows, const Moment& now) {
    now_ = now;
    const std::vector<std::string> ids = IdsOf(rows);
    // Must come before shownAt is built, as removing rows shifts the positions it records.
    RemoveGone(ids);
    std::map<std::string, std::size_t> shownAt;
    for (std::size_t at = 0; at < ids_.size(); ++at) {
        shownAt[ids_[at]] = at;
    }
    std::vector<std::size_t> added;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const auto shown = shownAt.find(ids[k]);
        if (shown != shownAt.end()) {
            rows_[shown->second] = std::move(rows[k]);
        } else {
            added.push_back(k);
        }
    }
    if (!added.empty()) {
        const int first = static_cast<int>(rows_.size());
        // Qt wants the last row inclusive: two rows added to three are 3 to 4.
        beginInsertRows({}, first, first + static_cast<int>(added.size()) - 1);
        for (const std::size_t k : added) {
            rows_.push_back(std::move(rows[k]));
            ids_.push_back(ids[k]);
        }
        endInsertRows();
    }
    Resort();
    if (!rows_.empty()) {
        // Covers every cell, because the rows replaced above signalled nothing and texts may
        // change with the time alone.
        emit dataChanged(index(0, 0), index(rowCount() - 1, kServerColumns - 1), {Qt::DisplayRole});
    }
}

void ServersModel::RemoveGone(const std::vector<std::string>& keep) {
    // Goes from the bottom up, so a removal doesn't shift the rows still to be checked.
    for (int at = rowCount() - 1; at >= 0; --at) {
        const auto i = static_cast<std::size_t>(at);
        if (std::find(keep.begin(), keep.end(), ids_[i]) == keep.end()) {
            beginRemoveRows({}, at, at);
            rows_.erase(rows_.begin() + at);
            ids_.erase(ids_.begin() + at);
            endRemoveRows();
        }
    }
}

// Rows are moved, never made anew, so the view's current row follows its server.
void ServersModel::Resort() {
    // order[to] is the present row of the server that belongs at place to.
    std::vector<int> order;
    if (sortColumn_ < 0) {
        order.resize(rows_.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            return rows_[static_cast<std::size_t>(a)].Index <
                   rows_[static_cast<std::size_t>(b)].Index;
        });
    } else {
        order = SortedOrder(rows_, static_cast<ServerColumn>(sortColumn_), ascending_, now_);
    }
    // Each row occurs once in order, so sorted means nothing moves, and the view is spared a
    // layout change.
    if (std::is_sorted(order.begin(), order.end())) {
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> movedTo(order.size());
    std::vector<ServerRow> rows;
    std::vector<std::string> ids;
    for (std::size_t to = 0; to < order.size(); ++to) {
        const auto from = static_cast<std::size_t>(order[to]);
        // The inverse of order, for looking up where an old row went: {2, 0, 1} gives {1, 2, 0},
        // so old row 2 is now row 0.
        movedTo[from] = static_cast<int>(to);
        rows.push_back(std::move(rows_[from]));
        ids.push_back(std::move(ids_[from]));
    }
    rows_ = std::move(rows);
    ids_ = std::move(ids);
    // Views hold their current row and selection as persistent indexes. They must be remapped
    // between the two layout signals, or they would point at whichever server now has the old row
    // number.
    QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    for (const QModelIndex& old : from) {
        to << index(movedTo[static_cast<std::size_t>(old.row())], old.column());
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int ServersModel::EntryAt(int row) const {
    // Turns a view row into the server's Index, which differs from the row once the table is
    // sorted; -1 for a row out of range.
    return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)].Index : -1;
}

int ServersModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ServersModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kServerColumns;
}

QVariant ServersModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const auto column = static_cast<ServerColumn>(index.column());
    if (role == Qt::DisplayRole) {
        return ToQ(CellText(rows_[static_cast<std::size_t>(index.row())], column, now_));
    }
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment side = RightAligned(column) ? Qt::AlignRight : Qt::AlignLeft;
        return static_cast<int>(side | Qt::AlignVCenter);
    }
    return {};
}

QVariant ServersModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kServerColumns) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return QString::fromStdString(ColumnTitle(static_cast<ServerColumn>(section)));
}

void ServersModel::sort(int column, Qt::SortOrder order) {
    // A column out of range, such as the -1 Qt uses for no sorting, brings back the order by
    // Index; the direction then has no effect.
    sortColumn_ = column >= 0 && column < kServerColumns ? column : -1;
    ascending_ = order == Qt::AscendingOrder;
    Resort();
}

}  // namespace tallyhawk
