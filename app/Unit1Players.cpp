// The window's side of notes, the watch list and the Players window. The logic is in notes/
// and history/.
#include <QAction>
#include <QLabel>
#include <QStatusBar>

#include "app/Bytes.h"
#include "app/Guard.h"
#include "app/PlayerMenu.h"
#include "app/PlayersWindow.h"
#include "app/TeamGrid.h"
#include "app/Unit1.h"
#include "program/Handlers.h"

namespace tallyhawk {

// Ctrl+Shift+P beside the actions' Ctrl+Shift+A; neither is taken by a text box.
void TForm1::CreatePlayersParts() {
    auto* key = new QAction(this);
    key->setObjectName(QStringLiteral("PlayersKey"));
    key->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    addAction(key);
    connect(key, &QAction::triggered, this,
            [this] { RunGuarded(this, [&] { PlayersClick(QString()); }); });
    connect(playerMenu_, &PlayerMenu::ShowPlayers, this,
            [this](const QString& name) { RunGuarded(this, [&] { PlayersClick(name); }); });
    // After the status line's own parts; shown once a watched player went without a notice.
    watchStatus_ = new QLabel(StatusBar1);
    watchStatus_->setObjectName(QStringLiteral("StatusWatch"));
    watchStatus_->setTextFormat(Qt::PlainText);
    StatusBar1->addWidget(watchStatus_, 0);
    watchStatus_->hide();
}

void TForm1::ShowWatchStatus(const std::string& text) {
    watchStatus_->setText(ToQ(text));
    watchStatus_->setVisible(!text.empty());
}

void TForm1::PlayersClick(const QString& name) {
    if (!playersWindow_) {
        playersWindow_ = new PlayersWindow(
            state_.ConfigFile, *this, [this] { NotesChanged(state_, *this); }, this);
    }
    if (!name.isEmpty()) {
        playersWindow_->SearchFor(name);
    }
    playersWindow_->show();
    playersWindow_->raise();
    playersWindow_->activateWindow();
}

void TForm1::MarkRow(Control grid, int row, bool marked) {
    MarkGridRow(Grid(grid), row, marked);
}

}  // namespace tallyhawk
