// The window's alerts (app/WindowAlerts.h): every notice of a server it polls, shown or behind,
// goes to the outputs of alerts.cfg too, and Ctrl+Shift+L or the status line's button opens
// the list of outputs with its test (app/AlertsWindow.h).
#include <QAction>
#include <QStatusBar>
#include <QToolButton>

#include "app/AlertsWindow.h"
#include "app/Guard.h"
#include "app/StatusButton.h"
#include "app/Unit1.h"
#include "app/WindowAlerts.h"
#include "program/AlertRoute.h"

namespace tallyhawk {

void TForm1::CreateAlertsParts() {
    alerts_ = new WindowAlerts(
        state_.ConfigFile, [this](const std::string& line) { AddLine(Control::Memo2, line); },
        this);
    auto* key = new QAction(this);
    key->setObjectName(QStringLiteral("AlertsKey"));
    key->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    addAction(key);
    connect(key, &QAction::triggered, this, [this] { RunGuarded(this, [&] { AlertsClick(); }); });
    QToolButton* button =
        AddStatusButton(*StatusBar1, QStringLiteral("Alerts…"), QStringLiteral("AlertsButton"),
                        QStringLiteral("The outputs of alerts.cfg and their test (Ctrl+Shift+L)"));
    connect(button, &QToolButton::clicked, this,
            [this] { RunGuarded(this, [&] { AlertsClick(); }); });
}

void TForm1::AlertsClick() {
    if (!alertsWindow_) {
        alertsWindow_ = new AlertsWindow(alerts_->Center(), this);
    }
    alertsWindow_->show();
    alertsWindow_->raise();
    alertsWindow_->activateWindow();
}

void TForm1::Alert(const AlertFacts& event) {
    if (alerts_ != nullptr) {
        AlertFacts named = event;
        NameAsListed(State().Servers, named);
        alerts_->Raise(named);
    }
}

}  // namespace tallyhawk
