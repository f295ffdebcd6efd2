// The window's side of notes, the watch list and the Players window. The logic is in notes/
// and history/.
#include <QAction>
#include <QLabel>
#include <QStatusBar>

#include "app/Bytes.h"
#include "app/Guard.h"
#include "app/IntervalTimer.h"
#include "app/PlayerMenu.h"
#include "app/PlayersWindow.h"
#include "app/TeamGrid.h"
#include "app/Unit1.h"
#include "program/Handlers.h"
#include "program/SharedNotes.h"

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
    OpenSharedNotes();
}

// With store.cfg beside config.cfg the notes and watch flags are the clan's; another admin's
// change is heard on the listener's thread and read here, on the window's, within 250 ms.
void TForm1::OpenSharedNotes() {
    std::string problem;
    sharedNotes_ = SharedNotes::Beside(state_.ConfigFile, problem);
    if (!problem.empty()) {
        AddLine(Control::Memo2, "Notes: " + problem + "; the notes are players.notes'.");
    }
    if (!sharedNotes_) {
        return;
    }
    state_.UseNotes(sharedNotes_->Source());
    TimerNotes = new IntervalTimer(QStringLiteral("TimerNotes"), 250, true, this);
    connect(TimerNotes, &IntervalTimer::Tick, this,
            [this] { RunGuarded(this, [&] { SharedNotesTick(); }); });
}

void TForm1::SharedNotesTick() {
    if (!sharedNotes_->TakeChanged()) {
        return;
    }
    NotesChanged(state_, *this);
    if (playersWindow_) {
        playersWindow_->NotesTold();
    }
}

void TForm1::ShowWatchStatus(const std::string& text) {
    watchStatus_->setText(ToQ(text));
    watchStatus_->setVisible(!text.empty());
}

void TForm1::PlayersClick(const QString& name) {
    if (!playersWindow_) {
        playersWindow_ = new PlayersWindow(
            state_.ConfigFile, *this, [this] { NotesChanged(state_, *this); }, this,
            state_.Notes());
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
