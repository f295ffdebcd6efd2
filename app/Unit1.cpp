#include "app/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QTableWidget>

#include "app/Bytes.h"
#include "app/Guard.h"
#include "app/IntervalTimer.h"
#include "app/ServerSelector.h"
#include "app/TeamGrid.h"
#include "common/PauseResume.h"
#include "common/StartUp.h"
#include "console/CommandRepeat.h"
#include "console/ConsoleActions.h"
#include "console/Greeting.h"
#include "serverlist/ServerListActions.h"
#include "status/PollCycle.h"

namespace tallyhawk {

TForm1::TForm1(std::filesystem::path configFile, QWidget* parent) : QWidget(parent) {
    state_.ConfigFile = std::move(configFile);
    setupUi(this);
    CreateComponents();
    ConnectHandlers();
    RunGuarded(this, [this] { FormCreate(); });
}

TForm1::~TForm1() = default;

void TForm1::CreateComponents() {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    move(0, 0);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(12);
    setFont(font);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);

    ConfigureTeamGrid(*t);
    ConfigureTeamGrid(*t2);
    combo->setEditText(QStringLiteral("Select Server "));
    selector_ = new ServerSelector(*combo);
    Edit6->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    for (QPlainTextEdit* memo : {Memo1, Memo2, Memo3}) {
        memo->setTabChangesFocus(true);
    }

    p = new QMenu(this);
    p->setObjectName(QStringLiteral("p"));
    Kopiujdoschowka1 = p->addAction(QString());
    Kopiujdoschowka1->setObjectName(QStringLiteral("Kopiujdoschowka1"));
    Kopiujdoschowka2 = p->addAction(QStringLiteral("Copy To Clipboard"));
    Kopiujdoschowka2->setObjectName(QStringLiteral("Kopiujdoschowka2"));

    Timer1 = new IntervalTimer(QStringLiteral("Timer1"), 10, true, this);
    Timer2 = new IntervalTimer(QStringLiteral("Timer2"), 30000, false, this);
    Timer3 = new IntervalTimer(QStringLiteral("Timer3"), 4000, false, this);
}

void TForm1::ConnectHandlers() {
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
    on(Button7, &QPushButton::clicked, &TForm1::Button7Click);
    on(Button8, &QPushButton::clicked, &TForm1::Button8Click);
    on(CheckBox1, &QCheckBox::clicked, &TForm1::CheckBox1Click);
    on(CheckBox2, &QCheckBox::clicked, &TForm1::CheckBox2Click);
    on(Kopiujdoschowka1, &QAction::triggered, &TForm1::Kopiujdoschowka1Click);
    on(Kopiujdoschowka2, &QAction::triggered, &TForm1::Kopiujdoschowka2Click);
    on(selector_, &ServerSelector::Changed, &TForm1::comboChange);
    on(Timer1, &IntervalTimer::Tick, &TForm1::Timer1Timer);
    on(Timer2, &IntervalTimer::Tick, &TForm1::Timer2Timer);
    on(Timer3, &IntervalTimer::Tick, &TForm1::Timer3Timer);

    connect(t, &QTableWidget::currentCellChanged, this,
            [this](int row, int col) { RunGuarded(this, [&] { tSelectCell(col, row + 1); }); });
    connect(t2, &QTableWidget::currentCellChanged, this,
            [this](int row, int col) { RunGuarded(this, [&] { t2SelectCell(col, row + 1); }); });
    connect(t, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { OpenCellMenu(*t, at); });
    connect(t2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { OpenCellMenu(*t2, at); });
}

void TForm1::FormCreate() {
    StartUp(state_, *this);
}

void TForm1::Button1Click() {
    ShowMessage(std::string(kHelpText));
}

void TForm1::Button2Click() {
    PauseResume(*this);
}

void TForm1::Button3Click() {
    AddServer(state_, *this);
}

void TForm1::Button4Click() {
    RemoveServer(state_, *this);
}

void TForm1::Button5Click() {
    Login(state_, *this);
}

void TForm1::Button6Click() {
    SendCommand(state_, *this);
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
    ToggleGreeting(*this);
}

void TForm1::Timer1Timer() {
    PollTick(state_, *this);
}

void TForm1::Timer2Timer() {
    RepeatTick(state_, *this);
}

void TForm1::Timer3Timer() {
    GreetTick(state_, *this);
}

void TForm1::comboChange() {
    ChangeServer(state_, *this);
}

void TForm1::tSelectCell(int col, int row) {
    SelectCell(*t, col, row);
}

void TForm1::t2SelectCell(int col, int row) {
    SelectCell(*t2, col, row);
}

void TForm1::SelectCell(QTableWidget& grid, int col, int row) {
    if (col < 0 || row < 1) {
        return;  // the current cell was cleared, not moved
    }
    const QString text = GridCell(grid, col, row);
    Kopiujdoschowka1->setText(text);
    grid.setToolTip(text);
}

void TForm1::OpenCellMenu(QTableWidget& grid, const QPoint& at) {
    p->popup(grid.viewport()->mapToGlobal(at));
}

void TForm1::Kopiujdoschowka1Click() {
    QApplication::clipboard()->setText(Kopiujdoschowka1->text());
}

void TForm1::Kopiujdoschowka2Click() {
    QApplication::clipboard()->setText(Kopiujdoschowka1->text());
}

}  // namespace tallyhawk
