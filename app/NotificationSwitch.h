#pragma once
// The check box that turns desktop notifications on and off, kept between runs.
#include <QCheckBox>

namespace tallyhawk {

// The setting as last saved; on when never set.
bool DesktopNotificationsOn();
void SetDesktopNotificationsOn(bool on);

class NotificationSwitch : public QCheckBox {
    Q_OBJECT
  public:
    explicit NotificationSwitch(QWidget* parent = nullptr);
};

}  // namespace tallyhawk
