#pragma once
// The status line along the window's bottom: the last reply and its age, the players, the
// console, the repetition and the greeting, refreshed once a second. The refresh reviews the
// server's health and may notify, so it is a held tick like the program's own timers: never
// inside another handler's wait, and in turn with the others after it. When the status is stale
// it says since when in the warning colour and greys out the tables and the information box
// (their contents stay as they are). It also runs the quiet probe while polling is paused. The
// right end of the line is left free for permanent widgets.
#include <QObject>
#include <QPalette>
#include <map>

#include "app/QuietProbe.h"
#include "health/StatusText.h"

class QLabel;
class QStatusBar;
class QWidget;

namespace tallyhawk {

class IntervalTimer;
class TForm1;

class StatusLine : public QObject {
    Q_OBJECT
  public:
    StatusLine(TForm1& form, QStatusBar& bar);

    // The once-a-second step, run guarded by its timer; tests call it to see it at once.
    void Refresh();
    const QuietProbe& Probe() const { return probe_; }

    static const QColor& WarningColour();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    StatusFacts WindowFacts() const;
    void Show(const StatusTexts& texts);
    void GreyOut(bool stale);

    TForm1& form_;
    QStatusBar& bar_;
    QLabel* reply_;
    QLabel* players_;
    QLabel* console_;
    QLabel* repeat_;
    QLabel* greeting_;
    QLabel* recorder_;                    // shown while the recorder records the server
    std::map<QWidget*, QPalette> shown_;  // the greyed widgets' own palettes
    bool stale_ = false;
    bool closed_ = false;
    IntervalTimer* timer_;
    QuietProbe probe_;
};

}  // namespace tallyhawk
