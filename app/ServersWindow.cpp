/*
 * Shows the server rows in a sortable table and turns Enter or a double click into a ServerChosen
 * signal that carries the entry's index in config.cfg. The constructor builds the widgets first
 * and then puts the saved layout on them. Rows and polling settings come in through SetRows and
 * SetOthersPolled, and the user's own changes to the polling go out as signals. The layout is
 * written back when the program hides the window, or when it is destroyed while still visible.
 */
#include "app/ServersWindow.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include "app/ServersModel.h"
#include "app/Settings.h"
#include "program/ServerCells.h"

namespace tallyhawk {

namespace {

// Each column's width in average characters of the window's font, so it scales with it.
constexpr int kColumnChars[kServerColumns] = {24, 22, 16, 9, 9, 11, 12, 12};

}  // namespace

ServersWindow::ServersWindow(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("ServersWindow"));
    setWindowTitle(QStringLiteral("Servers"));
    setModal(false);
    Build();
    Restore();
}

void ServersWindow::Build() {
    model_ = new ServersModel(this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("Servers"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control instead of stepping from cell to cell.
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 3 / 2);
    QHeaderView* header = table_->horizontalHeader();
    header->setSortIndicatorClearable(true);  // a third click goes back to config.cfg's order
    header->setHighlightSections(false);
    const int chars = fontMetrics().averageCharWidth();
    int width = 0;
    for (int col = 0; col < kServerColumns; ++col) {
        header->resizeSection(col, kColumnChars[col] * chars);
        width += kColumnChars[col] * chars;
    }
    // The last column fills what the others leave, so its own width counts only towards the
    // window's first size below.
    header->setStretchLastSection(true);
    // Lets eventFilter see Enter before the table does.
    table_->installEventFilter(this);
    connect(table_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { Choose(index.row()); });

    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A Close button has the reject role; reject hides the dialog, and that leads to hideEvent and
    // Keep.
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BuildPeriod());
    bottom->addStretch(1);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    setFocusProxy(table_);
    // The columns add up to 115 characters, so at 7 pixels a character the window starts 805 + 42
    // = 847 pixels wide. A geometry saved earlier replaces this in Restore.
    resize(width + chars * 6, fontMetrics().height() * 24);
}

// Set when editing ends (Enter or leaving the box), not at each digit typed.
QWidget* ServersWindow::BuildPeriod() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    others_ = new QCheckBox(QStringLiteral("&Ask the servers not shown every"), box);
    others_->setObjectName(QStringLiteral("OtherServersPolled"));
    period_ = new QSpinBox(box);
    period_->setObjectName(QStringLiteral("OtherServersPeriod"));
    period_->setRange(5, 300);
    period_->setSuffix(QStringLiteral(" s"));
    period_->setKeyboardTracking(false);
    row->addWidget(others_);
    row->addWidget(period_);
    connect(others_, &QCheckBox::toggled, this, [this](bool on) {
        period_->setEnabled(on);
        emit OthersPolledChanged(on);
    });
    connect(period_, &QSpinBox::valueChanged, this, &ServersWindow::PeriodChanged);
    return box;
}

void ServersWindow::SetOthersPolled(bool polled, int seconds) {
    // Blocked so that showing a setting isn't sent back as the user's change. The toggled handler
    // doesn't run either, so the period box is enabled or disabled by hand below. A value outside
    // 5 to 300 is clamped by the box.
    const QSignalBlocker quietBox(others_);
    const QSignalBlocker quietPeriod(period_);
    others_->setChecked(polled);
    period_->setValue(seconds);
    period_->setEnabled(polled);
}

// The sort comes back with the columns; without a saved one, config.cfg's order.
void ServersWindow::Restore() {
    QHeaderView* header = table_->horizontalHeader();
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->restoreState(settings::kServersWindowHeader.Read());
    // Turning sorting on sorts at once by the header's indicator, so it has to follow both the
    // default of -1 and the restored state. With nothing saved, restoreState fails and leaves the
    // default.
    table_->setSortingEnabled(true);
    restoreGeometry(settings::kServersWindowGeometry.Read());
}

void ServersWindow::SetRows(std::vector<ServerRow> rows, const Moment& now) {
    // Read before the model changes and put back last, since setting the current index may scroll
    // the table too.
    const int down = table_->verticalScrollBar()->value();
    const int across = table_->horizontalScrollBar()->value();
    model_->SetRows(std::move(rows), now);
    if (!table_->currentIndex().isValid() && model_->rowCount() > 0) {
        table_->setCurrentIndex(model_->index(0, 0));  // Enter works from the first rows on
    }
    table_->verticalScrollBar()->setValue(down);
    table_->horizontalScrollBar()->setValue(across);
}

void ServersWindow::Choose(int row) {
    const int entry = model_->EntryAt(row);
    if (entry >= 0) {
        emit ServerChosen(entry);
    }
}

// Enter chooses the current row; the dialog's own Enter would close the window.
bool ServersWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Without a current row this passes -1, for which EntryAt finds no entry and nothing
            // is emitted.
            Choose(table_->currentIndex().row());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Kept when it closes, and when the program ends with it open.
ServersWindow::~ServersWindow() {
    // A hidden window was already kept by hideEvent. The base destructor can no longer reach that
    // override, so a visible one is kept here, while the table still exists.
    if (isVisible()) {
        Keep();
    }
}

void ServersWindow::Keep() const {
    settings::kServersWindowGeometry.Write(saveGeometry());
    settings::kServersWindowHeader.Write(table_->horizontalHeader()->saveState());
}

void ServersWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, as when minimising, and isn't a close.
    if (!event->spontaneous()) {
        Keep();
    }
}

}  // namespace tallyhawk
