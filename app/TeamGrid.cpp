#include "app/TeamGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionHeader>
#include <algorithm>

#include "program/View.h"

namespace tallyhawk {

namespace {
constexpr int kCellWidth = 85;
constexpr int kCellHeight = 15;

constexpr int kHeaderTextInset = 2;  // left and right of a header's text

// Styles inset a header's text by a margin on all four sides (4 px in the Windows styles), which
// clips the text of a row only as high as the font. This style keeps a slim inset at the sides
// and gives the text the row's whole height.
class HeaderStyle : public QProxyStyle {
  public:
    // Given a name, QProxyStyle creates a base style of its own. Given the application's style
    // object, it would take ownership of it.
    explicit HeaderStyle(const QString& base) : QProxyStyle(base) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* header = qstyleoption_cast<const QStyleOptionHeaderV2*>(option);
        // Anything but a whole header section, or one without the expected option type, is drawn
        // by the base style unchanged.
        if (element != CE_Header || header == nullptr) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        painter->save();
        painter->setClipRect(option->rect);
        // The section's frame gets the full rectangle and only the label is inset: in a section 85
        // pixels wide, the text has 85 - 2 - 2 = 81 pixels and the full height.
        proxy()->drawControl(CE_HeaderSection, header, painter, widget);
        QStyleOptionHeaderV2 label = *header;
        label.rect = option->rect.adjusted(kHeaderTextInset, 0, -kHeaderTextInset, 0);
        proxy()->drawControl(CE_HeaderLabel, &label, painter, widget);
        painter->restore();
    }
};

void ConfigureHeader(QHeaderView& header) {
    header.setMinimumSectionSize(1);
    header.setDefaultSectionSize(kCellWidth);
    header.setSectionResizeMode(QHeaderView::Fixed);
    header.setSectionsClickable(false);  // the header row selects nothing
    header.setHighlightSections(false);
    header.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header.setContextMenuPolicy(Qt::CustomContextMenu);
}
}  // namespace

TeamGrid::TeamGrid(QWidget* parent) : QTableWidget(parent) {
    setColumnCount(kTeamColumns);
    setRowCount(kPlayerRows);
    // SetGridCell writes row 0 straight into these items, so every column must have one from the
    // start.
    for (int col = 0; col < kTeamColumns; ++col) {
        setHorizontalHeaderItem(col, new QTableWidgetItem());
    }
    ConfigureHeader(*horizontalHeader());
    auto* headerStyle = new HeaderStyle(QApplication::style()->name());
    // setStyle does not take ownership, so the header is made the parent and deletes the style
    // with itself.
    headerStyle->setParent(horizontalHeader());
    horizontalHeader()->setStyle(headerStyle);
    QHeaderView& rows = *verticalHeader();
    rows.hide();
    // Lowered first, since 15 pixels may be less than the smallest row the style would allow.
    rows.setMinimumSectionSize(1);
    rows.setDefaultSectionSize(kCellHeight);
    rows.setSectionResizeMode(QHeaderView::Fixed);
    // Reads the default row height, so it has to follow the line that sets it.
    FitHeaderRow();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setShowGrid(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);  // Tab leaves the table instead of moving between cells
    setWordWrap(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position relative to its viewport, so it is mapped from there;
    // the header's own signal is relative to the header.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { emit MenuRequested(viewport()->mapToGlobal(at)); });
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { emit MenuRequested(horizontalHeader()->mapToGlobal(at)); });
}

void TeamGrid::FitHeaderRow() {
    QHeaderView& header = *horizontalHeader();
    // With rows of 15 pixels, a font 13 high gives a header of 15 and a font 18 high one of 18.
    header.setFixedHeight(
        std::max(verticalHeader()->defaultSectionSize(), header.fontMetrics().height()));
}

void TeamGrid::changeEvent(QEvent* event) {
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        FitHeaderRow();
    }
}

void TeamGrid::WidenLastColumn(int extra) {
    horizontalHeader()->resizeSection(kTeamColumns - 1,
                                      horizontalHeader()->defaultSectionSize() + extra);
}

// A right-click on a player cell makes it the current cell before the menu opens, so that the
// menu shows and copies the cell under the pointer; it starts no drag and no extended selection.
void TeamGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        const QModelIndex cell = indexAt(event->position().toPoint());
        if (cell.isValid()) {
            setCurrentIndex(cell);
            emit CellPicked(cell.column(), cell.row() + 1);
        }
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
    // The press was kept from the base class, so its release is as well.
    if (event->button() != Qt::RightButton) {
        QTableWidget::mouseReleaseEvent(event);
    }
}

void TeamGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second of two quick right clicks arrives as a double click and does not pass through
    // mousePressEvent, so it is stopped here.
    if (event->button() != Qt::RightButton) {
        QTableWidget::mouseDoubleClickEvent(event);
    }
}

void TeamGrid::keyPressEvent(QKeyEvent* event) {
    // Comparing the cell before and after leaves the choice of keys to Qt: an arrow key at the
    // table's edge moves nothing and sends nothing.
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
    // A missing item counts as empty. Writing "" to an untouched cell returns here without
    // creating an item, while writing "" over "12" goes on and clears it.
    if (item ? item->text() == text : text.isEmpty()) {
        return;
    }
    if (!item) {
        item = new QTableWidgetItem();
        grid.setItem(row - 1, col, item);
    }
    item->setText(text);
}

// The row must be 1 or more, because the header has no mark. A missing item is created only for
// marking, as a cell without one is already plain.
void MarkGridRow(QTableWidget& grid, int row, bool marked) {
    for (int col = 0; col < grid.columnCount(); ++col) {
        QTableWidgetItem* item = grid.item(row - 1, col);
        if (!item) {
            if (!marked) {
                continue;
            }
            item = new QTableWidgetItem();
            grid.setItem(row - 1, col, item);
        }
        // The font role doubles as the record of the mark: a valid value means marked, so no
        // separate flag has to be kept in step.
        if (item->data(Qt::FontRole).isValid() == marked) {
            continue;  // a poll repaints only rows that change
        }
        QFont bold = grid.font();
        bold.setBold(true);
        // Invalid values remove both roles, and the cell falls back to the table's own font and
        // background.
        item->setData(Qt::FontRole, marked ? QVariant(bold) : QVariant());
        item->setData(Qt::BackgroundRole,
                      marked ? QVariant(QBrush(QColor(255, 236, 179))) : QVariant());
    }
}

}  // namespace tallyhawk
