#pragma once
// The team tables' pop-up menu beyond its two copy entries: the admin's actions on the player of
// the row, the row's bare address, the players who left lately, the actions' editor and the
// Players window.
#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "actions/ActionsText.h"
#include "actions/RecentlyLeft.h"

class QAction;
class QMenu;

namespace tallyhawk {

// "Recently left" lists this many, the newest; a server that churns would make it cover the
// screen. All of them are in the searchable box behind its last entry.
inline constexpr std::size_t kLeftInMenu = 20;

class PlayerMenu : public QObject {
    Q_OBJECT
  public:
    // The entries go into menu before `before`.
    PlayerMenu(QMenu& menu, QAction* before);

    // Rebuilds the entries for the row the menu opens on (no player: an empty row). Actions are
    // enabled only while logged in; those that need a number are never offered for a player
    // who left.
    void Prepare(const std::optional<ActionTarget>& player,
                 const std::vector<PlayerAction>& actions, bool loggedIn,
                 const std::vector<LeftPlayer>& left, SteadyTime now);

  signals:
    void ActionChosen(int index, const tallyhawk::ActionTarget& player);
    void CopyAddress(const QString& address);
    void EditActions();
    // "Players…": the history of the row's player (an empty name on an empty row).
    void ShowPlayers(const QString& name);

  private:
    using Chosen = std::function<void(int)>;
    void AddActions(QMenu& into, QAction* before, const ActionTarget& player, bool loggedIn,
                    bool left, const Chosen& chosen);
    void AddLeft(const std::vector<LeftPlayer>& left, bool loggedIn, SteadyTime now);
    QAction* Add(QMenu& into, QAction* before, const QString& text, const char* name);

    QMenu& menu_;
    QAction* before_;
    std::vector<PlayerAction> actions_;
    std::vector<QAction*> entries_;
    QMenu* leftMenu_ = nullptr;
};

}  // namespace tallyhawk
