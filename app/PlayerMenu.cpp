/*
 * Rebuilds the variable part of a pop-up menu each time Prepare is called, placing it ahead of a
 * fixed entry. Choices leave as signals carrying copies of the player's data, so they do not
 * depend on Prepare's arguments staying alive. Entries made directly in the main menu are tracked
 * for removal, while those in submenus belong to their submenu.
 */
#include "app/PlayerMenu.h"

#include <QMenu>

#include "app/Bytes.h"
#include "playerlog/LogText.h"

namespace tallyhawk {

namespace {

QString LeftText(const LeftPlayer& player, SteadyTime now) {
    // Fractions of a second are cut off: 59.9 s counts as 59.
    const auto ago = std::chrono::duration_cast<std::chrono::seconds>(now - player.Left);
    QString text = MenuCaption(Shortened(ToQ(player.Player.Name))) + QStringLiteral(" (");
    if (!player.Player.Ip.empty()) {
        text += ToQ(player.Player.Ip) + QStringLiteral(", ");
    }
    return text + QString::fromStdString(LogDuration(ago)) + QStringLiteral(" ago)");
}

}  // namespace

PlayerMenu::PlayerMenu(QMenu& menu, QAction* before)
    : QObject(&menu), menu_(menu), before_(before) {}

QAction* PlayerMenu::Add(QMenu& into, QAction* before, const QString& text, const char* name) {
    auto* entry = new QAction(text, &into);
    entry->setObjectName(QString::fromLatin1(name));
    into.insertAction(before, entry);
    // Entries of a submenu are left out because they die with it; tracking them would leave
    // dangling pointers for the next Prepare.
    if (&into == &menu_) {
        entries_.push_back(entry);
    }
    return entry;
}

void PlayerMenu::AddActions(QMenu& into, QAction* before, const ActionTarget& player, bool loggedIn,
                            bool left) {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        const PlayerAction& action = actions_[i];
        QAction* entry = Add(
            into, before,
            FromUtf8(action.Label) + QLatin1Char(' ') + MenuCaption(Shortened(ToQ(player.Name))),
            left ? "LeftPlayerAction" : "PlayerAction");
        // An action whose template needs the player's number stays disabled for someone who has
        // left, even when logged in.
        entry->setEnabled(loggedIn && !(left && Uses(action.Template, Placeholder::Number)));
        // The index refers to actions_ as it stood when the menu was built, and the player is
        // captured by value.
        connect(entry, &QAction::triggered, this,
                [this, i, player] { emit ActionChosen(static_cast<int>(i), player); });
    }
}

void PlayerMenu::Prepare(const std::optional<ActionTarget>& player,
                         const std::vector<PlayerAction>& actions, bool loggedIn,
                         const std::vector<LeftPlayer>& left, SteadyTime now) {
    for (QAction* entry : entries_) {
        menu_.removeAction(entry);
        // Deletion waits for the event loop, so an entry still emitting its signal is not
        // destroyed under it.
        entry->deleteLater();
    }
    entries_.clear();
    // Deleting the submenu also takes its entry out of the main menu and destroys the nested
    // menus; on the first call the pointer is null, which is harmless.
    delete leftMenu_;
    leftMenu_ = nullptr;
    // Must precede AddActions, which reads the member rather than the argument.
    actions_ = actions;
    if (player) {
        // Everything is inserted before the same anchor, so the entries appear in the order they
        // are added here.
        AddActions(menu_, before_, *player, loggedIn, false);
        QAction* copy = Add(menu_, before_, QStringLiteral("Cop&y address"), "CopyAddress");
        copy->setEnabled(!player->Ip.empty());
        const QString address = ToQ(player->Ip);
        connect(copy, &QAction::triggered, this, [this, address] { emit CopyAddress(address); });
    }
    leftMenu_ = new QMenu(QStringLiteral("Recently &left"), &menu_);
    leftMenu_->setObjectName(QStringLiteral("RecentlyLeft"));
    for (const LeftPlayer& gone : left) {
        QMenu* sub = leftMenu_->addMenu(LeftText(gone, now));
        // A null anchor appends to the submenu.
        AddActions(*sub, nullptr, gone.Player, loggedIn, true);
        sub->setEnabled(!actions_.empty());
    }
    leftMenu_->setEnabled(!left.empty());
    menu_.insertMenu(before_, leftMenu_);
    QAction* edit = Add(menu_, before_, QStringLiteral("&Player actions…"), "PlayerActions");
    connect(edit, &QAction::triggered, this, &PlayerMenu::EditActions);
    QAction* players = Add(menu_, before_, QStringLiteral("Player&s\u2026"), "Players");
    // Without a selected player the signal carries an empty name.
    const QString name = player ? ToQ(player->Name) : QString();
    connect(players, &QAction::triggered, this, [this, name] { emit ShowPlayers(name); });
    // The separator is tracked too, or one more would pile up with each call.
    entries_.push_back(menu_.insertSeparator(before_));
}

}  // namespace tallyhawk
