// Window tests run on the offscreen platform unless another one is asked for.
#include <gtest/gtest.h>

#include <QApplication>

#include "ScratchSettings.h"
#include "app/Settings.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Notices never reach the user's desktop: unless a test script made a private bus for them
    // (tests/tools/desktop_notices.sh), the session bus is one that does not exist.
    if (qEnvironmentVariableIsEmpty("TALLYHAWK_TEST_BUS")) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tallyhawk-tests/bus");
    }
    // Settings as the program names them, in a folder of the run's own.
    tallyhawk::UseSettingsFolder(tallyhawk::RunSettingsFolder());
    QApplication app(argc, argv);
    tallyhawk::settings::SetUp();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
