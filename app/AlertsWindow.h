#pragma once
// "Alerts": the outputs of alerts.cfg as the window reads it (name, kind, events; never the
// URL, which holds a token), or why the file was refused, and a test message to the chosen
// output whose answer shows here when it comes; the window goes on meanwhile.
#include <QDialog>
#include <QTimer>
#include <cstdint>
#include <optional>
#include <vector>

#include "alerts/AlertsFile.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace tallyhawk {

class AlertCenter;

class AlertsWindow : public QDialog {
  public:
    // center: nothing when this build sends no alert.
    AlertsWindow(AlertCenter* center, QWidget* owner);

  private:
    void Build();
    void Refresh();
    void SendTest();
    void TakeAnswer();

    AlertCenter* center_;
    QLabel* refusal_ = nullptr;
    QListWidget* outputs_ = nullptr;
    QPushButton* test_ = nullptr;
    QLabel* answer_ = nullptr;
    QTimer tick_;
    std::vector<AlertOutput> shown_;
    std::optional<std::uint64_t> waiting_;  // the test sent, until its answer
};

}  // namespace tallyhawk
