/*
 * Rebuilds the changing part of a pop-up menu each time Prepare is called, placing it before a
 * fixed entry. Chosen entries are mostly passed on as signals: an action goes out as its index in
 * the list last given to Prepare, with a copy of the player it is meant for. Players who left get
 * submenus built by the same code as the row's player, and a searchable box when there are too
 * many. Only the switch for risky names is handled here, by writing its setting.
 */
#include "app/PlayerMenu.h"

#include <QMenu>

#include "app/Bytes.h"
#include "app/Guard.h"
#include "app/RecentlyLeftBox.h"
#include "app/Settings.h"

namespace tallyhawk {

// Being a child of the menu, this object is destroyed with it, so menu_ does not dangle.
PlayerMenu::PlayerMenu(QMenu& menu, QAction* before)
    : QObject(&menu), menu_(menu), before_(before) {}

// Only entries of the main menu are recorded for removal by the next Prepare; those of a submenu
// are its children and go with it. A null before appends.
QAction* PlayerMenu::Add(QMenu& into, QAction* before, const QString& text, const char* name) {
    auto* entry = new QAction(text, &into);
    entry->setObjectName(QString::fromLatin1(name));
    into.insertAction(before, entry);
    if (&into == &menu_) {
        entries_.push_back(entry);
    }
    return entry;
}

void PlayerMenu::AddActions(QMenu& into, QAction* before, const ActionTarget& player, bool loggedIn,
                            bool left, const Chosen& chosen) {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        const PlayerAction& action = actions_[i];
        QAction* entry = Add(
            into, before,
            FromUtf8(action.Label) + QLatin1Char(' ') + MenuCaption(Shortened(ToQ(player.Name))),
            left ? "LeftPlayerAction" : "PlayerAction");
        // A logged-in admin can use an action with a number on a present player, but for one who
        // left the same entry is greyed out.
        entry->setEnabled(loggedIn && !(left && Uses(action.Template, Placeholder::Number)));
        connect(entry, &QAction::triggered, this, [chosen, i] { chosen(static_cast<int>(i)); });
    }
}

// With 25 players, the first 20 get submenus, then come a separator and "All 25 who left…"; with
// exactly 20 there is no such entry.
void PlayerMenu::AddLeft(const std::vector<LeftPlayer>& left, bool loggedIn, SteadyTime now) {
    const auto choose = [this](const ActionTarget& player) {
        return [this, player](int index) { emit ActionChosen(index, player); };
    };
    for (std::size_t i = 0; i < left.size() && i < kLeftInMenu; ++i) {
        QMenu* sub = leftMenu_->addMenu(MenuCaption(LeftText(left[i], now)));
        AddActions(*sub, nullptr, left[i].Player, loggedIn, true, choose(left[i].Player));
        sub->setEnabled(!actions_.empty());
    }
    if (left.size() <= kLeftInMenu) {
        return;
    }
    leftMenu_->addSeparator();
    QAction* all = leftMenu_->addAction(QStringLiteral("&All %1 who left…").arg(left.size()));
    all->setObjectName(QStringLiteral("RecentlyLeftAll"));
    const auto fill = [this, loggedIn](QMenu& into, const LeftPlayer& player,
                                       const Chosen& chosen) {
        AddActions(into, nullptr, player.Player, loggedIn, true, chosen);
    };
    // A handler as the window's others: the box waits with them.
    connect(all, &QAction::triggered, this, [this, left, now, fill, choose] {
        RunGuarded(menu_.parentWidget(), [&] {
            if (const auto choice = ChooseAmongLeft(left, now, fill, menu_.parentWidget())) {
                choose(choice->Player.Player)(choice->Action);
            }
        });
    });
}

void PlayerMenu::Prepare(const std::optional<ActionTarget>& player,
                         const std::vector<PlayerAction>& actions, bool loggedIn,
                         const std::vector<LeftPlayer>& left, SteadyTime now) {
    // Removed from the menu at once, but deleted only later from the event loop, so an entry still
    // delivering its signal survives until then.
    for (QAction* entry : entries_) {
        menu_.removeAction(entry);
        entry->deleteLater();
    }
    entries_.clear();
    // Takes its own entry out of the menu too, which is why it is not in entries_.
    delete leftMenu_;
    leftMenu_ = nullptr;
    // Must be set before any entries are added: AddActions reads this copy for the row's player
    // and for those who left.
    actions_ = actions;
    if (player) {
        const ActionTarget target = *player;
        AddActions(menu_, before_, target, loggedIn, false,
                   [this, target](int index) { emit ActionChosen(index, target); });
        QAction* copy = Add(menu_, before_, QStringLiteral("Cop&y address"), "CopyAddress");
        copy->setEnabled(!player->Ip.empty());
        const QString address = ToQ(player->Ip);
        connect(copy, &QAction::triggered, this, [this, address] { emit CopyAddress(address); });
    }
    leftMenu_ = new QMenu(QStringLiteral("Recently &left"), &menu_);
    leftMenu_->setObjectName(QStringLiteral("RecentlyLeft"));
    AddLeft(left, loggedIn, now);
    leftMenu_->setEnabled(!left.empty());
    menu_.insertMenu(before_, leftMenu_);
    QAction* edit = Add(menu_, before_, QStringLiteral("&Player actions…"), "PlayerActions");
    connect(edit, &QAction::triggered, this, &PlayerMenu::EditActions);
    QAction* risky = Add(menu_, before_, QStringLiteral("&Refuse names with ';' or a leading '/'"),
                         "RefuseRiskyNames");
    risky->setCheckable(true);
    // Set before toggled is connected, so showing the stored value does not write it back.
    risky->setChecked(settings::kRefuseRiskyNames.Read());
    connect(risky, &QAction::toggled, this, [](bool on) { settings::kRefuseRiskyNames.Write(on); });
    QAction* players = Add(menu_, before_, QStringLiteral("Player&s\u2026"), "Players");
    const QString name = player ? ToQ(player->Name) : QString();
    connect(players, &QAction::triggered, this, [this, name] { emit ShowPlayers(name); });
    // Recorded like the entries, or one more separator would stay behind at each Prepare.
    entries_.push_back(menu_.insertSeparator(before_));
}

}  // namespace tallyhawk
