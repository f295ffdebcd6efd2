#include "app/NotificationSwitch.h"

#include "app/Settings.h"

namespace tallyhawk {

bool DesktopNotificationsOn() {
    return settings::kDesktopNotifications.Read();
}

void SetDesktopNotificationsOn(bool on) {
    settings::kDesktopNotifications.Write(on);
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
