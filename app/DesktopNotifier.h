#pragma once
// Hands the program's notices to the desktop: its notification service over D-Bus
// (org.freedesktop.Notifications), or on Windows the notification area. Nothing waits for the
// desktop: a missing service or bus costs nothing and shows nothing.
#include <QObject>
#include <memory>

#include "model/Notice.h"

namespace tallyhawk {

class DesktopNotifier : public QObject {
    Q_OBJECT
  public:
    explicit DesktopNotifier(QObject* parent = nullptr);
    ~DesktopNotifier() override;

    // False when the user turned notifications off, so nothing was handed on.
    bool Show(const Notice& notice);

    // For tests: notices handed on whose fate is not known yet (the bus still being reached,
    // or the service's answer still due), and how many the service took or refused.
    int Unsettled() const;
    int Handed() const { return handed_; }  // all handed on while switched on
    int Taken() const { return taken_; }
    int Refused() const { return refused_; }

  private:
    struct Channel;
    void Settle(bool taken);

    std::unique_ptr<Channel> channel_;
    int handed_ = 0;
    int taken_ = 0;
    int refused_ = 0;
};

}  // namespace tallyhawk
