#pragma once
// The window's alerts: the outputs of alerts.cfg beside its config.cfg, fed with the events of
// every server it polls but those the folder's recorder records (it sends those), pumped four
// times a second by a timer so that the window never waits for a web service.
#include <QObject>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "alerts/AlertCenter.h"

namespace tallyhawk {

class WindowAlerts : public QObject {
  public:
    // say: a line for the admin (a refused file or line), never a URL.
    WindowAlerts(std::filesystem::path configFile, AlertCenter::Say say, QObject* parent);
    ~WindowAlerts() override;

    void Raise(const AlertFacts& event);
    // Nothing when this build sends no alert (a Qt without its network module).
    AlertCenter* Center() { return center_.get(); }

  private:
    std::filesystem::path configFile_;
    std::unique_ptr<AlertCenter> center_;
    QTimer pump_;
};

}  // namespace tallyhawk
