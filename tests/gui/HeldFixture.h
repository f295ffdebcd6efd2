#pragma once
// The window against the simulator while handlers wait: input queued as the window system does,
// ticks run as their timers would, and how long the window went without a paint.
#include <qpa/qwindowsysteminterface.h>

#include <QTest>
#include <QTimer>
#include <functional>

#include "SimFormFixture.h"
#include "app/HeldEvents.h"
#include "support/PaintProbe.h"

namespace tallyhawk {

// Far below a frozen window's 700 ms; loose enough for a sanitizer build on a busy machine
// (./bench.sh holds the optimised build to 50 ms).
inline constexpr qint64 kStallBudgetMs = 150;

class HeldEventsTest : public SimFormTest {
  protected:
    ~HeldEventsTest() override {
        watch_.stop();
        held::SetEnabled(true);
    }

    // Logged in, with the greeting off so that only the test's own commands reach the server.
    TForm1& OpenQuietLoggedIn(sim::SimOptions options = {}) {
        TForm1& f = OpenLoggedIn(options);
        Timer("Timer3").SetEnabled(false);
        return f;
    }

    // Runs a tick as the timer would, inside the handler guard.
    void Tick(const char* timer) { emit Timer(timer).Tick(); }

    // Longest paint gap while `work` runs.
    qint64 StallDuring(const std::function<void()>& work) {
        PaintProbe probe(Find<QWidget>("Label1"));
        QTest::qWait(20);
        work();
        return probe.LongestGapMs();
    }

    void SetRepeatBlock(int lines) {
        QStringList block;
        for (int i = 0; i < lines; ++i) {
            block << QStringLiteral("say %1").arg(i);
        }
        Find<QPlainTextEdit>("Memo3").setPlainText(block.join('\n'));
    }

    void TypeLater(int afterMs, QWidget& into, const QString& keys) {
        QTimer::singleShot(afterMs, &context_, [&into, keys] {
            for (const QChar key : keys) {
                QWindowSystemInterface::handleKeyEvent<
                    QWindowSystemInterface::AsynchronousDelivery>(into.window()->windowHandle(),
                                                                  QEvent::KeyPress, key.unicode(),
                                                                  Qt::NoModifier, QString(key));
                QWindowSystemInterface::handleKeyEvent<
                    QWindowSystemInterface::AsynchronousDelivery>(into.window()->windowHandle(),
                                                                  QEvent::KeyRelease, key.unicode(),
                                                                  Qt::NoModifier, QString(key));
            }
        });
    }

    void ClickLater(int afterMs, QWidget& target) {
        QTimer::singleShot(afterMs, &context_, [&target] {
            QWindow* window = target.window()->windowHandle();
            const QPointF at = target.mapTo(target.window(), target.rect().center());
            const QPointF global = target.mapToGlobal(target.rect().center());
            QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
                window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
            QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
                window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
        });
    }

    // Runs `action` once `ready` holds, checking every few milliseconds, also during waits.
    void When(std::function<bool()> ready, std::function<void()> action) {
        QObject::disconnect(&watch_, nullptr, nullptr, nullptr);
        QObject::connect(&watch_, &QTimer::timeout, &context_, [this, ready, action] {
            if (ready()) {
                watch_.stop();
                action();
            }
        });
        watch_.start(5);
    }

    bool SimGot(const std::string& command) {
        for (const sim::ConsoleRecord& record : Server().ConsoleRecords()) {
            if (record.Text == command) {
                return true;
            }
        }
        return false;
    }

    void Activate() {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QObject context_;
    QTimer watch_;
};

}  // namespace tallyhawk
