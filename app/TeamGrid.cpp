#include "app/TeamGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "common/View.h"

namespace tallyhawk {

namespace {
constexpr int kCellWidth = 85;
constexpr int kCellHeight = 15;

void ConfigureHeader(QHeaderView& header) {
    header.setMinimumSectionSize(1);
    header.setDefaultSectionSize(kCellWidth);
    header.setSectionResizeMode(QHeaderView::Fixed);
    header.setFixedHeight(kCellHeight);
    header.setSectionsClickable(false);  // the header row selects nothing
    header.setHighlightSections(false);
    header.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header.setContextMenuPolicy(Qt::CustomContextMenu);
}
}  // namespace

TeamGrid::TeamGrid(QWidget* parent) : QTableWidget(parent) {
    setColumnCount(kTeamColumns);
    setRowCount(kPlayerRows);
    for (int col = 0; col < kTeamColumns; ++col) {
        setHorizontalHeaderItem(col, new QTableWidgetItem());
    }
    ConfigureHeader(*horizontalHeader());
    QHeaderView& rows = *verticalHeader();
    rows.hide();
    rows.setMinimumSectionSize(1);
    rows.setDefaultSectionSize(kCellHeight);
    rows.setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setShowGrid(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);  // Tab leaves the table instead of moving between cells
    setWordWrap(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { emit MenuRequested(viewport()->mapToGlobal(at)); });
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { emit MenuRequested(horizontalHeader()->mapToGlobal(at)); });
}

// A right-click opens the cell menu but does not move the current cell.
void TeamGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        return;
    }
    QTableWidget::mousePressEvent(event);
    const QModelIndex cell = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier) &&
        cell.isValid()) {
        emit CellPicked(cell.column(), cell.row() + 1);
    }
}

void TeamGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton) {
        QTableWidget::mouseReleaseEvent(event);
    }
}

void TeamGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton) {
        QTableWidget::mouseDoubleClickEvent(event);
    }
}

void TeamGrid::keyPressEvent(QKeyEvent* event) {
    const QModelIndex before = currentIndex();
    QTableWidget::keyPressEvent(event);
    const QModelIndex after = currentIndex();
    if (!(event->modifiers() & Qt::ShiftModifier) && after.isValid() && after != before) {
        emit CellPicked(after.column(), after.row() + 1);
    }
}

QString GridCell(const QTableWidget& grid, int col, int row) {
    const QTableWidgetItem* item =
        row == 0 ? grid.horizontalHeaderItem(col) : grid.item(row - 1, col);
    return item ? item->text() : QString();
}

void SetGridCell(QTableWidget& grid, int col, int row, const QString& text) {
    if (row == 0) {
        grid.horizontalHeaderItem(col)->setText(text);
        return;
    }
    // Most cells keep their text from poll to poll; an unchanged cell costs no repaint.
    QTableWidgetItem* item = grid.item(row - 1, col);
    if (item ? item->text() == text : text.isEmpty()) {
        return;
    }
    if (!item) {
        item = new QTableWidgetItem();
        grid.setItem(row - 1, col, item);
    }
    item->setText(text);
}

}  // namespace tallyhawk
