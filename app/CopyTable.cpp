/*
 * Shows rows of text that can be selected but not edited, and puts the selection on the clipboard
 * as tab-separated lines.
 */
#include "app/CopyTable.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <map>

namespace tallyhawk {

CopyTable::CopyTable(const QStringList& headers, QWidget* parent) : QTableWidget(parent) {
    setColumnCount(static_cast<int>(headers.size()));
    setHorizontalHeaderLabels(headers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // Widths follow the first rows only: a player of thousands of sessions stays quick.
    horizontalHeader()->setResizeContentsPrecision(50);
    horizontalHeader()->setStretchLastSection(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setTabKeyNavigation(false);  // Tab goes on to the next control
    setWordWrap(false);
}

void CopyTable::SetRows(const std::vector<QStringList>& rows) {
    const QSignalBlocker quiet(this);
    // Old cells must go first: a row shorter than the headers sets no items for its missing
    // columns, which would otherwise keep their former text. Cells beyond the last column are
    // ignored.
    clearContents();
    setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < rowCount(); ++row) {
        const QStringList& cells = rows[static_cast<std::size_t>(row)];
        for (int col = 0; col < columnCount() && col < cells.size(); ++col) {
            setItem(row, col, new QTableWidgetItem(cells[col]));
        }
    }
    resizeColumnsToContents();
}

// The nested maps sort by row, then column: clicking row 2 and then row 0 still copies row 0
// first. A cell without an item counts as an empty text, so the columns stay aligned.
QString CopyTable::SelectedText() const {
    std::map<int, std::map<int, QString>> cells;  // in the order shown, whatever the clicks
    for (const QModelIndex& index : selectedIndexes()) {
        cells[index.row()][index.column()] = index.data().toString();
    }
    QStringList lines;
    for (const auto& [row, columns] : cells) {
        QStringList line;
        for (const auto& [col, text] : columns) {
            line << text;
        }
        lines << line.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

void CopyTable::keyPressEvent(QKeyEvent* event) {
    // Caught before the base class, whose own copy takes just the current cell.
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(SelectedText());
        return;
    }
    QTableWidget::keyPressEvent(event);
}

}  // namespace tallyhawk
