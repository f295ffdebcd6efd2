#pragma once
// The program's only window. Its handlers are thin: the behaviour lives in the core and reaches
// the widgets through the View interface that the window implements.
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actions/ActionsText.h"
#include "actions/MenuActions.h"

#include "program/ProgramState.h"
#include "program/View.h"
#include "ui_Unit1.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QStatusBar;
class QTableWidget;

namespace tallyhawk {

// The information and console boxes keep their last lines only.
inline constexpr int kMemoMaxLines = 5000;

class AlertsWindow;
class BackgroundPoller;
class CommandKeys;
class DesktopNotifier;
class IntervalTimer;
class PlayerMenu;
class PlayersWindow;
class ServerSelector;
class SharedNotes;
class ServersWindow;
class StatusLine;
class TeamGrid;
class WindowAlerts;

class TForm1 : public QWidget, public View, private Ui::TForm1 {
    Q_OBJECT
  public:
    explicit TForm1(std::filesystem::path configFile = "config.cfg", QWidget* parent = nullptr);
    ~TForm1() override;

    // Gives the live state, not a copy, so a change made through it is what the next handler sees.
    ProgramState& State() { return state_; }
    bool TerminationRequested() const { return terminationRequested_; }
    // The status line along the bottom; its right end takes permanent widgets.
    QStatusBar& StatusBar() { return *StatusBar1; }
    StatusLine& Status() { return *statusLine_; }

    // Event handlers, named after component and event.
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void comboChange();
    void tSelectCell(int col, int row);
    void t2SelectCell(int col, int row);
    void Kopiujdoschowka1Click();
    void Kopiujdoschowka2Click();
    void OpenPlayersLogClick();
    void PlayerActionClick(int index, const ActionTarget& player);
    void CopyAddressClick(const QString& address);
    void PlayerActionsClick();
    void PlayersClick(const QString& name);
    void ServersClick();
    void AlertsClick();
    void HiddenTimer();

    // View
    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string& text, const std::string& caption) override;
    void RequestTermination() override;
    std::string Text(Control c) const override;
    void SetText(Control c, const std::string& text) override;
    void SetEnabled(Control c, bool enabled) override;
    bool Checked(Control c) const override;
    void SetChecked(Control c, bool checked) override;
    void AddLine(Control memo, const std::string& line) override;
    void Clear(Control memo) override;
    std::vector<std::string> Lines(Control memo) const override;
    std::string Cell(Control grid, int col, int row) const override;
    void SetCell(Control grid, int col, int row, const std::string& text) override;
    void AddItem(const std::string& text) override;
    void SelectItem(int index) override;
    int ItemIndex() const override;
    void DeleteItem(int index) override;
    bool TimerEnabled(Control timer) const override;
    void SetTimerEnabled(Control timer, bool enabled) override;
    int TimerPeriod(Control timer) const override;
    void SetTimerPeriod(Control timer, int ms) override;
    void RequestAttention() override;
    void Notify(const Notice& notice) override;
    void Alert(const AlertFacts& event) override;
    void Sleep(int ms) override;
    std::optional<ActionInputs> ConfirmAction(const ActionPrompt& prompt) override;
    void MarkRow(Control grid, int row, bool marked) override;
    void ShowWatchStatus(const std::string& text) override;
    // actions.cfg as the menu reads it (tests wait for a read on its way).
    MenuActions& MenuRead() { return menuRead_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateComponents();
    void ConnectHandlers();
    void SelectCell(QTableWidget& grid, int col, int row);
    QWidget& Widget(Control c) const;
    QPlainTextEdit& Memo(Control memo) const;
    QTableWidget& Grid(Control grid) const;
    IntervalTimer& Timer(Control timer) const;
    void OpenMenu(TeamGrid& grid, const QPoint& at);
    std::vector<PlayerAction> LoadMenuActions();
    void CreatePlayersParts();
    void OpenSharedNotes();
    void SharedNotesTick();
    void RestoreKept();
    void ConnectKept();
    void KeepSelectedServer();
    void CreateServersParts();
    void FollowOtherServers();
    void ChooseServer(int index);
    void OtherServersPolled(bool on);
    void OtherServersPeriod(int seconds);
    void RefreshServersWindow(const Moment& now);
    void CreateAlertsParts();

    ProgramState state_;
    QMenu* p = nullptr;
    QAction* Kopiujdoschowka1 = nullptr;
    QAction* Kopiujdoschowka2 = nullptr;
    QAction* OpenPlayersLogEntry = nullptr;
    PlayerMenu* playerMenu_ = nullptr;
    CommandKeys* commandKeys_ = nullptr;
    DesktopNotifier* notifier_ = nullptr;
    std::vector<PlayerAction> menuActions_;  // as the menu showed them when it opened
    MenuActions menuRead_;                   // actions.cfg as last read
    QAction* menuWaiting_ = nullptr;         // "Reading actions.cfg…" while no read is done
    QLabel* watchStatus_ = nullptr;          // the status line's watch part
    IntervalTimer* Timer1 = nullptr;
    IntervalTimer* Timer2 = nullptr;
    IntervalTimer* Timer3 = nullptr;
    IntervalTimer* TimerHidden = nullptr;  // takes what the servers behind the shown one sent
    std::unique_ptr<BackgroundPoller> poller_;
    bool othersPolled_ = true;                       // as the settings keep it
    std::chrono::milliseconds othersPeriod_{15000};  // how often they are asked
    std::chrono::steady_clock::time_point lastReview_;
    QPointer<ServersWindow> serversWindow_;
    ServerSelector* selector_ = nullptr;
    StatusLine* statusLine_ = nullptr;
    QString pickedCellText_;  // what the first menu entry shows and both entries copy
    bool terminationRequested_ = false;
    QPointer<PlayersWindow> playersWindow_;
    std::unique_ptr<SharedNotes> sharedNotes_;  // the clan's store, when store.cfg says so
    IntervalTimer* TimerNotes = nullptr;        // takes the store's word that notes changed
    WindowAlerts* alerts_ = nullptr;
    QPointer<AlertsWindow> alertsWindow_;
};

}  // namespace tallyhawk
