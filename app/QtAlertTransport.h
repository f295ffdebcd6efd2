#pragma once
// The alerts' way to the network: Qt Network on a thread of its own with its own event loop, so
// neither the window nor the recorder's loop ever waits for a web service. HTTPS checks the
// server's certificate against the system's, as Qt does by default.
#include <QThread>
#include <memory>
#include <mutex>
#include <vector>

#include "alerts/AlertTransport.h"

namespace tallyhawk {

class AlertPoster;

class QtAlertTransport : public AlertTransport {
  public:
    QtAlertTransport();
    ~QtAlertTransport() override;
    QtAlertTransport(const QtAlertTransport&) = delete;
    QtAlertTransport& operator=(const QtAlertTransport&) = delete;

    void Send(AlertRequest request) override;
    std::vector<AlertAnswer> Answers() override;

  private:
    struct Shared {
        std::mutex Mutex;
        std::vector<AlertAnswer> Answers;
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    QThread thread_;
    AlertPoster* poster_ = nullptr;  // lives on thread_
};

}  // namespace tallyhawk
