// The window's side of player actions: the pop-up menu on a row, the confirmation box, the
// editor. The logic is in actions/.
#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include "actions/ActionsFile.h"
#include "app/ActionConfirmBox.h"
#include "app/ActionsEditor.h"
#include "app/Bytes.h"
#include "app/CodePage.h"
#include "app/PlayerMenu.h"
#include "app/Settings.h"
#include "app/TeamGrid.h"
#include "app/Unit1.h"
#include "files/FileError.h"
#include "model/ListingAddress.h"
#include "program/PlayerAction.h"

namespace tallyhawk {

namespace {

// The player of the row under the pointer, taken as the menu opens; nothing on an empty row or
// the header.
std::optional<ActionTarget> PlayerAt(const TeamGrid& grid, const QPoint& at) {
    const QModelIndex cell = grid.indexAt(grid.viewport()->mapFromGlobal(at));
    if (!cell.isValid()) {
        return std::nullopt;
    }
    const int row = cell.row() + 1;
    const std::string number = FromQ(GridCell(grid, 0, row));
    if (number.empty()) {
        return std::nullopt;
    }
    return ActionTarget{number, FromQ(GridCell(grid, 1, row)),
                        ListingIpv4(FromQ(GridCell(grid, kIpColumn, row)))};
}

}  // namespace

// Read again only when the file changed; while a large file is read, the menu offers the last
// good read, or says that it is reading. What cannot be read is told once per change.
std::vector<PlayerAction> TForm1::LoadMenuActions() {
    MenuActionsLook look = menuRead_.Look(ActionsFileFor(state_.ConfigFile));
    for (const std::string& line : look.Told) {
        AddLine(Control::Memo2, FromQ(FromUtf8(line)));
    }
    delete menuWaiting_;
    menuWaiting_ = nullptr;
    if (!look.Waiting.empty()) {
        menuWaiting_ = new QAction(FromUtf8(look.Waiting), p);
        menuWaiting_->setObjectName(QStringLiteral("ActionsWaiting"));
        menuWaiting_->setEnabled(false);
    }
    return std::move(look.Actions);
}

void TForm1::OpenMenu(TeamGrid& grid, const QPoint& at) {
    menuActions_ = LoadMenuActions();
    const auto now = std::chrono::steady_clock::now();
    playerMenu_->Prepare(PlayerAt(grid, at), menuActions_, state_.Shown().LoggedIn,
                         state_.Actions.Left.Within(now), now);
    if (menuWaiting_ != nullptr) {
        // Where the actions would stand: after the two copy entries and their separator.
        const QList<QAction*> entries = p->actions();
        p->insertAction(entries.size() > 3 ? entries[3] : nullptr, menuWaiting_);
    }
    p->popup(at);
}

void TForm1::PlayerActionClick(int index, const ActionTarget& player) {
    const PlayerAction& action = menuActions_.at(static_cast<std::size_t>(index));
    const QString command = FromUtf8(action.Template);
    RunPlayerAction(
        state_, *this,
        {action.Label, CodePageBytes(command, QStringLiteral("The action's command"), false),
         player, settings::kRefuseRiskyNames.Read()});
}

void TForm1::CopyAddressClick(const QString& address) {
    QApplication::clipboard()->setText(address);
}

void TForm1::PlayerActionsClick() {
    EditPlayerActions(this, state_.ConfigFile, *this);
}

std::optional<ActionInputs> TForm1::ConfirmAction(const ActionPrompt& prompt) {
    return ConfirmPlayerAction(this, prompt);
}

}  // namespace tallyhawk
