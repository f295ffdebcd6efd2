/*
 * Shows the players who left in a list that a search line narrows, and returns the one picked with
 * the action chosen for him. Typing runs Filter, which hides rows without removing them; Enter or
 * activating a row runs OpenActions, which pops up a menu filled by the caller's function.
 * Choosing there stores the choice and accepts the dialog, and ChooseAmongLeft then reads it.
 * Throughout, a list row's number is also its player's index in left_.
 */
#include "app/RecentlyLeftBox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

#include "app/Bytes.h"
#include "app/HeldEvents.h"
#include "history/Fold.h"
#include "playerlog/LogText.h"

namespace tallyhawk {

namespace {

bool IsListKey(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
           key == Qt::Key_PageDown;
}

// Uses the full name, not the shortened one on show, so a search also finds what the row cuts off.
std::string Searched(const LeftPlayer& player) {
    return (ToQ(player.Player.Name) + QLatin1Char(' ') + ToQ(player.Player.Ip)).toStdString();
}

}  // namespace

QString LeftText(const LeftPlayer& player, SteadyTime now) {
    // The cast drops fractions: 72.9 seconds count as 72, shown as 0:01:12.
    const auto ago = std::chrono::duration_cast<std::chrono::seconds>(now - player.Left);
    QString text = Shortened(ToQ(player.Player.Name)) + QStringLiteral(" (");
    if (!player.Player.Ip.empty()) {
        text += ToQ(player.Player.Ip) + QStringLiteral(", ");
    }
    return text + QString::fromStdString(LogDuration(ago)) + QStringLiteral(" ago)");
}

RecentlyLeftBox::RecentlyLeftBox(std::vector<LeftPlayer> left, SteadyTime now, FillActions fill,
                                 QWidget* owner)
    : QDialog(owner), left_(std::move(left)), fill_(std::move(fill)) {
    setWindowTitle(QStringLiteral("Recently left"));
    auto* layout = new QVBoxLayout(this);
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("LeftFilter"));
    filter_->setPlaceholderText(QStringLiteral("Part of a name or an address"));
    filter_->installEventFilter(this);
    layout->addWidget(filter_);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("LeftList"));
    // Rows are added in the order of left_ and must stay so: sorting or removing items would pair
    // a row with the wrong player.
    for (const LeftPlayer& player : left_) {
        list_->addItem(LeftText(player, now));
    }
    list_->setCurrentRow(0);
    layout->addWidget(list_);
    auto* hint = new QLabel(QStringLiteral("Enter: the player's actions. Escape: close."), this);
    layout->addWidget(hint);
    connect(filter_, &QLineEdit::textChanged, this, &RecentlyLeftBox::Filter);
    connect(filter_, &QLineEdit::returnPressed, this, &RecentlyLeftBox::OpenActions);
    connect(list_, &QListWidget::itemActivated, this, &RecentlyLeftBox::OpenActions);
    setMinimumWidth(fontMetrics().averageCharWidth() * 50);
    filter_->setFocus();
}

// Up and Down in the search line move in the list, so the keys never leave the line.
bool RecentlyLeftBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == filter_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsListKey(key->key())) {
            QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers());
            QCoreApplication::sendEvent(list_, &copy);
            // True ends the handling here, so the search line doesn't act on the key as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RecentlyLeftBox::Filter(const QString& text) {
    const std::string needle = text.toStdString();
    int first = -1;
    for (int row = 0; row < list_->count(); ++row) {
        const bool match = FoldedContains(Searched(left_[static_cast<std::size_t>(row)]), needle);
        list_->item(row)->setHidden(!match);
        if (match && first < 0) {
            first = row;
        }
    }
    const QListWidgetItem* current = list_->currentItem();
    // The current row is kept while it still matches; otherwise the first match takes over. With
    // no match first is -1, which leaves no current row, and Enter does nothing.
    if (current == nullptr || current->isHidden()) {
        list_->setCurrentRow(first);
    }
}

void RecentlyLeftBox::OpenActions() {
    QListWidgetItem* item = list_->currentItem();
    if (item == nullptr || item->isHidden()) {
        return;
    }
    // A copy, because the callback below keeps the player until an action is chosen.
    const LeftPlayer player = left_[static_cast<std::size_t>(list_->row(item))];
    // The menu of an earlier opening goes only now, so at most one exists at a time.
    delete actions_;
    actions_ = new QMenu(this);
    actions_->setObjectName(QStringLiteral("LeftActions"));
    fill_(*actions_, player, [this, player](int action) {
        // Stored before accept, which ends the dialog's loop and lets the caller read it.
        chosen_ = Choice{player, action};
        accept();
    });
    // The rectangle is in the viewport's coordinates, so the viewport does the mapping; the menu
    // opens just under the row.
    const QRect at = list_->visualItemRect(item);
    actions_->popup(list_->viewport()->mapToGlobal(at.bottomLeft()));
}

std::optional<RecentlyLeftBox::Choice> ChooseAmongLeft(std::vector<LeftPlayer> left, SteadyTime now,
                                                       RecentlyLeftBox::FillActions fill,
                                                       QWidget* owner) {
    RecentlyLeftBox box(std::move(left), now, std::move(fill), owner);
    int result = QDialog::Rejected;
    {
        // The scope covers just the dialog's loop and ends before the result is used.
        const held::BoxScope scope(box);
        result = box.exec();
    }
    return result == QDialog::Accepted ? box.Chosen() : std::nullopt;
}

}  // namespace tallyhawk
