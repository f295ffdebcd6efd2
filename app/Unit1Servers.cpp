// The window's side of the servers behind the shown one: their poller, what it brought told
// to their sessions, and the Servers window. The logic is in program/HiddenServers.* and
// program/ServerRows.*.
#include <QAction>
#include <QStatusBar>
#include <QToolButton>

#include "app/Guard.h"
#include "app/IntervalTimer.h"
#include "app/ServersWindow.h"
#include "app/Settings.h"
#include "app/StatusButton.h"
#include "app/Unit1.h"
#include "model/PollTiming.h"
#include "program/HiddenServers.h"
#include "program/ServerRows.h"
#include "schedule/BackgroundPoller.h"
#include "schedule/PollSchedule.h"

namespace tallyhawk {

namespace {

// What the poller brought is taken four times a second; the reviews and the rows once.
constexpr int kDeliveryMs = 250;
constexpr std::chrono::seconds kReviewEvery{1};

ScheduleRules RulesEvery(std::chrono::milliseconds period) {
    ScheduleRules rules;
    rules.Period = period;
    return rules;
}

}  // namespace

// Ctrl+Shift+S and a button at the status line's right end open the Servers window.
void TForm1::CreateServersParts() {
    othersPolled_ = settings::kPollOtherServers.Read();
    othersPeriod_ = ClampedPeriod(settings::kOtherServersSeconds.Read());
    poller_ = std::make_unique<BackgroundPoller>(RulesEvery(othersPeriod_));
    TimerHidden = new IntervalTimer(QStringLiteral("TimerHidden"), kDeliveryMs, true, this);
    connect(TimerHidden, &IntervalTimer::Tick, this,
            [this] { RunGuarded(this, [&] { HiddenTimer(); }); });
    auto* key = new QAction(this);
    key->setObjectName(QStringLiteral("ServersKey"));
    key->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    addAction(key);
    connect(key, &QAction::triggered, this, [this] { RunGuarded(this, [&] { ServersClick(); }); });
    QToolButton* button =
        AddStatusButton(*StatusBar1, QStringLiteral("Servers…"), QStringLiteral("ServersButton"),
                        QStringLiteral("Every server of the list at a glance (Ctrl+Shift+S)"));
    connect(button, &QToolButton::clicked, this,
            [this] { RunGuarded(this, [&] { ServersClick(); }); });
}

void TForm1::FollowOtherServers() {
    state_.FollowServers();
    if (othersPolled_) {
        FollowHiddenServers(state_, *poller_);
    } else {
        poller_->SetTargets({});
    }
}

void TForm1::HiddenTimer() {
    DeliverHiddenResults(state_, *poller_, *this, othersPeriod_);
    const Moment now = Moment::Now();
    if (now.Steady - lastReview_ >= kReviewEvery) {
        lastReview_ = now.Steady;
        if (othersPolled_) {
            ReviewHiddenServers(state_, *this, now, othersPeriod_);
        }
        RefreshServersWindow(now);
    }
}

void TForm1::ServersClick() {
    if (!serversWindow_) {
        serversWindow_ = new ServersWindow(this);
        serversWindow_->SetOthersPolled(othersPolled_,
                                        static_cast<int>(othersPeriod_.count() / 1000));
        connect(serversWindow_, &ServersWindow::OthersPolledChanged, this,
                [this](bool on) { RunGuarded(this, [&] { OtherServersPolled(on); }); });
        connect(serversWindow_, &ServersWindow::ServerChosen, this,
                [this](int index) { RunGuarded(this, [&] { ChooseServer(index); }); });
        connect(serversWindow_, &ServersWindow::PeriodChanged, this,
                [this](int seconds) { RunGuarded(this, [&] { OtherServersPeriod(seconds); }); });
    }
    serversWindow_->show();
    RefreshServersWindow(Moment::Now());  // its rows are kept only while it shows
    serversWindow_->raise();
    serversWindow_->activateWindow();
}

// As if the entry were picked in combo.
void TForm1::ChooseServer(int index) {
    if (index < 0 || index >= state_.Servers.Count()) {
        return;
    }
    SelectItem(index);
    comboChange();
    RefreshServersWindow(Moment::Now());
}

// Off, each server behind the shown one ends its stretch as a pause does; on, they are asked
// again.
void TForm1::OtherServersPolled(bool on) {
    settings::kPollOtherServers.Write(on);
    othersPolled_ = on;
    if (on) {
        ResumeHiddenServers(state_);
    } else {
        DeliverHiddenResults(state_, *poller_, *this, othersPeriod_);
        PauseHiddenServers(state_, *this);
    }
    FollowOtherServers();
}

// A new period starts a new poller: the servers are spread over it afresh.
void TForm1::OtherServersPeriod(int seconds) {
    settings::kOtherServersSeconds.Write(seconds);
    othersPeriod_ = ClampedPeriod(seconds);
    poller_ = std::make_unique<BackgroundPoller>(RulesEvery(othersPeriod_));
    FollowOtherServers();
}

void TForm1::RefreshServersWindow(const Moment& now) {
    if (!serversWindow_ || !serversWindow_->isVisible()) {
        return;
    }
    const std::chrono::milliseconds others = othersPeriod_;
    std::vector<ServerRow> rows;
    const int count = std::min(state_.SessionCount(), state_.Servers.Count());
    for (int k = 0; k < count; ++k) {
        const bool shown = k == state_.ShownIndex();
        rows.push_back(RowOf(k, state_.Servers.ServerNames[k],
                             state_.Servers.ServerHosts[k] + ":" + state_.Servers.ServerPorts[k],
                             state_.SessionAt(k),
                             shown ? std::chrono::milliseconds(kPollPeriodMs) : others));
    }
    serversWindow_->SetRows(std::move(rows), now);
}

}  // namespace tallyhawk
