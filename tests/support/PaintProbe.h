#pragma once
// Asks a widget to repaint every few milliseconds and measures the longest time it went without
// a paint: how long the window looked frozen.
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace tallyhawk {

class PaintProbe : public QObject {
  public:
    explicit PaintProbe(QWidget& target) : target_(target) {
        target_.installEventFilter(this);
        connect(&ask_, &QTimer::timeout, this, [this] { target_.update(); });
        ask_.start(4);
        clock_.start();
    }
    ~PaintProbe() override { target_.removeEventFilter(this); }
    PaintProbe(const PaintProbe&) = delete;
    PaintProbe& operator=(const PaintProbe&) = delete;

    qint64 LongestGapMs() const { return std::max(longest_, clock_.elapsed() - last_); }

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const qint64 now = clock_.elapsed();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        }
        return false;
    }

  private:
    QWidget& target_;
    QTimer ask_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

}  // namespace tallyhawk
