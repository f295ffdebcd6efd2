#include "app/TeamGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>

#include "common/View.h"

namespace tallyhawk {

namespace {
constexpr int kCellWidth = 85;
constexpr int kCellHeight = 15;

// A right-click opens the cell menu but does not move the current cell.
class RightClickFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
            type == QEvent::MouseButtonDblClick) {
            return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
        }
        return QObject::eventFilter(watched, event);
    }
};
}  // namespace

void ConfigureTeamGrid(QTableWidget& grid) {
    grid.setColumnCount(kTeamColumns);
    grid.setRowCount(kPlayerRows);
    for (int col = 0; col < kTeamColumns; ++col) {
        grid.setHorizontalHeaderItem(col, new QTableWidgetItem());
    }
    QHeaderView& header = *grid.horizontalHeader();
    header.setMinimumSectionSize(1);
    header.setDefaultSectionSize(kCellWidth);
    header.setSectionResizeMode(QHeaderView::Fixed);
    header.setFixedHeight(kCellHeight);
    header.setSectionsClickable(false);  // the header row selects nothing
    header.setHighlightSections(false);
    header.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QHeaderView& rows = *grid.verticalHeader();
    rows.hide();
    rows.setMinimumSectionSize(1);
    rows.setDefaultSectionSize(kCellHeight);
    rows.setSectionResizeMode(QHeaderView::Fixed);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid.setShowGrid(true);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setSelectionBehavior(QAbstractItemView::SelectItems);
    grid.setTabKeyNavigation(false);  // Tab leaves the table instead of moving between cells
    grid.setWordWrap(false);
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
    grid.viewport()->installEventFilter(new RightClickFilter(&grid));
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
