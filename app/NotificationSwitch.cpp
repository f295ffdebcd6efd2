#include "app/NotificationSwitch.h"

#include <QSettings>

namespace tallyhawk {

namespace {

const QString kKey = QStringLiteral("notifications/desktop");

}  // namespace

bool DesktopNotificationsOn() {
    return QSettings().value(kKey, true).toBool();
}

void SetDesktopNotificationsOn(bool on) {
    QSettings().setValue(kKey, on);
}

NotificationSwitch::NotificationSwitch(QWidget* parent)
    : QCheckBox(QStringLiteral("Desktop &notifications"), parent) {
    setObjectName(QStringLiteral("NotificationSwitch"));
    // The window's Tab order is its own; Alt+N reaches the box.
    setFocusPolicy(Qt::NoFocus);
    setChecked(DesktopNotificationsOn());
    // Saved at once: another copy of the program, or the next start, sees it.
    connect(this, &QCheckBox::toggled, this, &SetDesktopNotificationsOn);
}

}  // namespace tallyhawk
