/*
 * Builds the main window and turns widget signals into calls to the core, handing over state_ and
 * the window itself as the View. The constructor sets the order: setupUi makes the designed
 * widgets, CreateComponents adds the menu, timers and helpers, ConnectHandlers wires them, and
 * FormCreate starts the core last. Most signals reach their handler through RunGuarded. Both
 * tables feed one picked text, which the menu's copy entries use, and a close that comes while a
 * handler waits is put off.
 */
#include "app/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTableWidget>
#include <QTextDocument>

#include "app/Bytes.h"
#include "app/CommandKeys.h"
#include "app/DesktopNotifier.h"
#include "app/FormGrowth.h"
#include "app/FormScale.h"
#include "app/Guard.h"
#include "app/HeldEvents.h"
#include "app/IntervalTimer.h"
#include "app/OpenPlayersLog.h"
#include "app/PlayerMenu.h"
#include "app/ServerSelector.h"
#include "app/Settings.h"
#include "app/SingleLineEdit.h"
#include "app/StatusLine.h"
#include "app/TeamGrid.h"
#include "console/CommandRepeat.h"
#include "console/Greeting.h"
#include "model/PollTiming.h"
#include "program/ChangeServer.h"
#include "program/Handlers.h"
#include "program/ServerListFlow.h"
#include "program/SharedNotes.h"
#include "program/StartUp.h"
#include "schedule/BackgroundPoller.h"

namespace tallyhawk {

TForm1::TForm1(std::filesystem::path configFile, QWidget* parent) : QWidget(parent) {
    // The path is stored before anything else because StartUp, reached through FormCreate below,
    // works from state_.
    state_.ConfigFile = std::move(configFile);
    held::Install();
    setupUi(this);
    CreateComponents();
    ConnectHandlers();
    RunGuarded(this, [this] { FormCreate(); });
}

// A destructor's body runs before the members are destroyed, so state_ is still whole when the end
// is logged.
TForm1::~TForm1() {
    LogProgramEnd(state_);
}

void TForm1::CreateComponents() {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    move(0, 0);
    // A size in pixels, unlike one in points, does not follow the screen's logical DPI.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(12);
    setFont(font);
    ScaleForm(*this, ScreenScale(*this));
    new FormGrowth(*this);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);

    // The prompt is only text in the edit line, not an item, so it takes no index in the list.
    combo->setEditText(QStringLiteral("Select Server "));
    selector_ = new ServerSelector(*combo);
    // The number is a character code: 42 draws an asterisk for each hidden character.
    Edit6->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit9}) {
        MakeSingleLine(*edit);
    }
    for (QPlainTextEdit* memo : {Memo1, Memo2, Memo3}) {
        memo->setTabChangesFocus(true);
    }
    // Days of polling and console traffic must not grow memory without end.
    for (QPlainTextEdit* memo : {Memo1, Memo2}) {
        memo->setMaximumBlockCount(kMemoMaxLines);
    }
    // Server names and round counts are shown as they are, never as markup.
    for (QLabel* label : findChildren<QLabel*>()) {
        // The search finds the labels that exist at this moment; one created later keeps Qt's
        // default, which detects markup by itself.
        label->setTextFormat(Qt::PlainText);
    }

    p = new QMenu(this);
    p->setObjectName(QStringLiteral("p"));
    // The caption starts empty; SelectCell fills it with the text of the picked cell.
    Kopiujdoschowka1 = p->addAction(QString());
    Kopiujdoschowka1->setObjectName(QStringLiteral("Kopiujdoschowka1"));
    Kopiujdoschowka2 = p->addAction(QStringLiteral("Copy To Clipboard"));
    Kopiujdoschowka2->setObjectName(QStringLiteral("Kopiujdoschowka2"));
    // OpenMenu puts its waiting entry before index 3, counting on the two copy entries at 0 and 1
    // and this separator at 2.
    p->addSeparator();
    OpenPlayersLogEntry = p->addAction(QStringLiteral("Open players log"));
    OpenPlayersLogEntry->setObjectName(QStringLiteral("OpenPlayersLog"));
    playerMenu_ = new PlayerMenu(*p, OpenPlayersLogEntry);
    commandKeys_ = new CommandKeys(*Edit7);
    notifier_ = new DesktopNotifier(this);
    auto* editActions = new QAction(this);
    // No member keeps this action; ConnectHandlers finds it by this name, so both places must use
    // the same string.
    editActions->setObjectName(QStringLiteral("PlayerActionsKey"));
    editActions->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    addAction(editActions);

    Timer1 = new IntervalTimer(QStringLiteral("Timer1"), 10, true, this);
    Timer2 = new IntervalTimer(QStringLiteral("Timer2"), 30000, false, this);
    Timer3 = new IntervalTimer(QStringLiteral("Timer3"), kGreetPeriodMs, false, this);
    statusLine_ = new StatusLine(*this, *StatusBar1);
}

void TForm1::ConnectHandlers() {
    // Wires a signal to a handler without parameters; arguments such as the bool of clicked are
    // dropped. The handler is captured by value because this helper is gone when the signal comes,
    // and the window as context ends the connection when it is destroyed.
    auto on = [this](auto* sender, auto signal, void (TForm1::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { RunGuarded(this, [&] { (this->*handler)(); }); });
    };
    on(Button1, &QPushButton::clicked, &TForm1::Button1Click);
    on(Button2, &QPushButton::clicked, &TForm1::Button2Click);
    on(Button3, &QPushButton::clicked, &TForm1::Button3Click);
    on(Button4, &QPushButton::clicked, &TForm1::Button4Click);
    on(Button5, &QPushButton::clicked, &TForm1::Button5Click);
    on(Button6, &QPushButton::clicked, &TForm1::Button6Click);
    // Enter in the password and command boxes does what their buttons do.
    on(Edit6, &QLineEdit::returnPressed, &TForm1::Button5Click);
    on(Edit7, &QLineEdit::returnPressed, &TForm1::Button6Click);
    on(Button7, &QPushButton::clicked, &TForm1::Button7Click);
    on(Button8, &QPushButton::clicked, &TForm1::Button8Click);
    on(CheckBox1, &QCheckBox::clicked, &TForm1::CheckBox1Click);
    on(CheckBox2, &QCheckBox::clicked, &TForm1::CheckBox2Click);
    on(Kopiujdoschowka1, &QAction::triggered, &TForm1::Kopiujdoschowka1Click);
    on(Kopiujdoschowka2, &QAction::triggered, &TForm1::Kopiujdoschowka2Click);
    on(OpenPlayersLogEntry, &QAction::triggered, &TForm1::OpenPlayersLogClick);
    on(selector_, &ServerSelector::Changed, &TForm1::comboChange);
    on(Timer1, &IntervalTimer::Tick, &TForm1::Timer1Timer);
    on(Timer2, &IntervalTimer::Tick, &TForm1::Timer2Timer);
    on(Timer3, &IntervalTimer::Tick, &TForm1::Timer3Timer);

    // CellPicked carries a column and a row, so the two tables are connected by hand instead of
    // through the helper above.
    connect(t, &TeamGrid::CellPicked, this,
            [this](int col, int row) { RunGuarded(this, [&] { tSelectCell(col, row); }); });
    connect(t2, &TeamGrid::CellPicked, this,
            [this](int col, int row) { RunGuarded(this, [&] { t2SelectCell(col, row); }); });
    for (TeamGrid* grid : {t, t2}) {
        connect(grid, &TeamGrid::MenuRequested, p,
                [this, grid](const QPoint& at) { OpenMenu(*grid, at); });
    }
    // The index points into menuActions_, the list kept when the menu opened, so a later change to
    // the actions file cannot shift the choice to another action.
    connect(playerMenu_, &PlayerMenu::ActionChosen, this,
            [this](int index, const ActionTarget& player) {
                RunGuarded(this, [&] { PlayerActionClick(index, player); });
            });
    connect(playerMenu_, &PlayerMenu::CopyAddress, this, [this](const QString& address) {
        RunGuarded(this, [&] { CopyAddressClick(address); });
    });
    on(playerMenu_, &PlayerMenu::EditActions, &TForm1::PlayerActionsClick);
    on(findChild<QAction*>(QStringLiteral("PlayerActionsKey")), &QAction::triggered,
       &TForm1::PlayerActionsClick);
    CreatePlayersParts();
    CreateServersParts();
    CreateAlertsParts();
    ConnectKept();
}

// Closing while a handler waits would pull the window from under it: the close happens once the
// handler has returned, as a termination request does, and nothing runs after it.
void TForm1::closeEvent(QCloseEvent* event) {
    if (held::Busy()) {
        event->ignore();
        // The guarded pointer turns null if the window is destroyed first, and the kept close then
        // does nothing. Otherwise close() sends a new close event, which passes the Busy test
        // again.
        held::Close([form = QPointer<TForm1>(this)] {
            if (form) {
                form->close();
            }
        });
        return;
    }
    held::Close({});
    QWidget::closeEvent(event);
}

// Runs last in construction: it uses poller_ without a null test, so the poller must exist by
// then.
void TForm1::FormCreate() {
    StartUp(state_, *this);
    RestoreKept();
    // Timer1's first tick is due now: no server behind is asked before its phase is known.
    poller_->NoteSelectedPoll(std::chrono::milliseconds(kPollPeriodMs));
    FollowOtherServers();
}

void TForm1::Button1Click() {
    ShowMessage(std::string(kHelpText));
}

void TForm1::Button2Click() {
    PauseResume(state_, *this);
}

void TForm1::Button3Click() {
    AddServer(state_, *this);
}

void TForm1::Button4Click() {
    RemoveServer(state_, *this);
}

// The greeting box is read at the click, so changing it later does not alter a login already under
// way.
void TForm1::Button5Click() {
    Login(state_, *this, GreetPresentBox->isChecked());
}

// A command that failed stays in the box to be tried again; one that went out leaves it empty
// for the next, and Up brings it back.
void TForm1::Button6Click() {
    // The password and login state are noted before SendCommand runs, while the command is still
    // in its box. If SendCommand throws, WentOut is not reached.
    commandKeys_->Sent(Edit6->text(), state_.Shown().LoggedIn);
    SendCommand(state_, *this);
    commandKeys_->WentOut();
}

void TForm1::Button7Click() {
    Memo2->clear();
}

void TForm1::Button8Click() {
    ApplyRepeatInterval(*this);
}

void TForm1::CheckBox1Click() {
    ToggleRepeat(*this);
}

void TForm1::CheckBox2Click() {
    ToggleGreeting(state_, *this);
}

// The status line follows the reply at once rather than at its next second.
void TForm1::Timer1Timer() {
    // The poll is noted before PollTick, so the time spent on the reply does not shift the moment
    // the poller counts from.
    poller_->NoteSelectedPoll(std::chrono::milliseconds(kPollPeriodMs));
    PollTick(state_, *this);
    statusLine_->Refresh();
}

void TForm1::Timer2Timer() {
    RepeatTick(state_, *this);
}

void TForm1::Timer3Timer() {
    // The setting is read at each tick, so a change takes effect at the next one without a
    // restart.
    GreetTick(state_, *this, settings::kRefuseRiskyNames.Read());
}

void TForm1::comboChange() {
    // The selection is kept and the other servers are followed only after the change, so both
    // steps work from the new server.
    ChangeServer(state_, *this, othersPolled_);
    KeepSelectedServer();
    FollowOtherServers();
}

// This table and t2 share pickedCellText_, so the latest pick in either one decides what is
// copied.
void TForm1::tSelectCell(int col, int row) {
    SelectCell(*t, col, row);
}

void TForm1::t2SelectCell(int col, int row) {
    SelectCell(*t2, col, row);
}

// The caption and the hint show the cell's text as it is: "&" is no shortcut, "<b>" no markup,
// and a tab is a blank, since the menu would start its shortcut column there.
void TForm1::SelectCell(QTableWidget& grid, int col, int row) {
    // The text is a copy taken at the pick: a later poll may change the cell, but not what the
    // menu shows and copies. Rows count from 1 here, so row 1 reads the table's item row 0.
    pickedCellText_ = GridCell(grid, col, row);
    Kopiujdoschowka1->setText(MenuCaption(pickedCellText_));
    // The hint belongs to the whole table, not to the cell. Escaping turns "<b>" into "&lt;b&gt;",
    // and an empty text sets no hint.
    grid.setToolTip(pickedCellText_.isEmpty()
                        ? QString()
                        : Qt::convertFromPlainText(pickedCellText_, Qt::WhiteSpacePre));
}

// Copies the kept text rather than the entry's caption, which has gone through MenuCaption. Before
// the first pick that text is empty.
void TForm1::Kopiujdoschowka1Click() {
    QApplication::clipboard()->setText(pickedCellText_);
}

void TForm1::Kopiujdoschowka2Click() {
    QApplication::clipboard()->setText(pickedCellText_);
}

void TForm1::OpenPlayersLogClick() {
    OpenPlayersLog(*this, state_.ConfigFile);
}

}  // namespace tallyhawk
