// Desktop notifications from the window. Under ctest the session bus is one that does not exist
// (main.cpp), so a notice goes nowhere and costs nothing; tests/tools/desktop_notices.sh runs
// the same test on a private bus, with a notification service (TALLYHAWK_TEST_BUS=taken) or
// without one (=refused), and reads what the service showed.
#include <QElapsedTimer>
#include <QSettings>
#include <QTest>

#include "FormFixture.h"
#include "app/DesktopNotifier.h"
#include "app/NotificationSwitch.h"

namespace tallyhawk {
namespace {

constexpr qint64 kAtOnceMs = 200;  // far below the wait for any answer from the bus

// The setting lives in the test's scratch folder (FormTest), not in the user's own settings.
class DesktopNoticeTest : public FormTest {
  protected:
    DesktopNotifier& Notifier() const {
        auto* notifier = form->findChild<DesktopNotifier*>();
        EXPECT_NE(notifier, nullptr);
        return *notifier;
    }
    // Gives the notices time to reach the service and its answers time to come back.
    bool Settled() const {
        return QTest::qWaitFor([this] { return Notifier().Unsettled() == 0; }, 5000);
    }
};

TEST_F(DesktopNoticeTest, HandsNoticesOnUntilSwitchedOff) {
#ifdef _WIN32
    GTEST_SKIP() << "the notification area is tried by the core's TrayNoticeTest";
#endif
    const QByteArray bus = qgetenv("TALLYHAWK_TEST_BUS");
    Open();
    auto& box = Find<QCheckBox>("NotificationSwitch");
    EXPECT_EQ(box.text(), "Desktop &notifications");
    EXPECT_TRUE(box.isChecked());

    QElapsedTimer clock;
    clock.start();
    form->Notify({"Sim «Ω»", "stopped answering at 01:02:03", false});
    form->Notify({"Sim «Ω»", "Rusty_99 joined", true});
    EXPECT_LT(clock.elapsed(), kAtOnceMs);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Notifier().Taken(), bus == "taken" ? 2 : 0);
    EXPECT_EQ(Notifier().Refused(), bus == "refused" ? 2 : 0);

    // Off with its key, as the user turns it off: nothing more goes out, and it stays off for
    // the next start.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box.isChecked(); }, 2000));
    clock.restart();
    form->Notify({"Sim «Ω»", "not to be shown", true});
    EXPECT_LT(clock.elapsed(), kAtOnceMs);
    EXPECT_EQ(Notifier().Unsettled(), 0);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Notifier().Taken() + Notifier().Refused(), bus.isEmpty() ? 0 : 2);
    EXPECT_FALSE(NotificationSwitch().isChecked());
}

TEST_F(DesktopNoticeTest, SwitchKeepsTheSettingBetweenRuns) {
    EXPECT_TRUE(DesktopNotificationsOn());
    {
        NotificationSwitch box;
        ASSERT_TRUE(box.isChecked());
        box.click();
    }
    EXPECT_FALSE(DesktopNotificationsOn());
    EXPECT_FALSE(QSettings().value("notifications/desktop").toBool());
    NotificationSwitch again;
    EXPECT_FALSE(again.isChecked());
    again.click();
    EXPECT_TRUE(DesktopNotificationsOn());
    EXPECT_TRUE(NotificationSwitch().isChecked());
}

}  // namespace
}  // namespace tallyhawk
