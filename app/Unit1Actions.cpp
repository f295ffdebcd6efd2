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

// Read at every opening, so an edit made outside shows at once; a line that cannot be read is
// told once in the console box.
std::vector<PlayerAction> TForm1::LoadMenuActions() {
    const std::filesystem::path file = ActionsFileFor(state_.ConfigFile);
    ActionsText text;
    try {
        text = LoadActions(file);
    } catch (const FileError& e) {
        if (reportedUnreadable_.insert(e.what()).second) {
            AddLine(Control::Memo2, std::string("Player actions: ") + e.what());
        }
        return {};
    }
    for (const UnreadableLine& line : text.Unreadable()) {
        const std::string said = "Player actions: line " + std::to_string(line.Number) + " of " +
                                 QuotedPath(file) + " cannot be read (" + line.Why +
                                 "); it is kept as it is.";
        if (reportedUnreadable_.insert(said).second) {
            AddLine(Control::Memo2, FromQ(FromUtf8(said)));
        }
    }
    return text.Actions();
}

void TForm1::OpenMenu(TeamGrid& grid, const QPoint& at) {
    menuActions_ = LoadMenuActions();
    const auto now = std::chrono::steady_clock::now();
    playerMenu_->Prepare(PlayerAt(grid, at), menuActions_, state_.Session.LoggedIn,
                         state_.Actions.Left.Within(now), now);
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
