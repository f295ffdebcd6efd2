#include "os/TrayNotice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>

#ifdef _WIN32
#include "os/WindowsApi.h"
#endif

namespace tallyhawk {
namespace {

#ifdef _WIN32

// Windows has a notification area only while a taskbar runs: wine has one on an X display
// (scripts/test-windows.sh runs these tests once more on Xvfb) and none without, where the
// shell refuses the icon.
TrayNoticeResult Expected() {
    const bool present = FindWindowW(L"Shell_TrayWnd", nullptr) != nullptr;
    std::cout << "notification area " << (present ? "present" : "absent") << std::endl;
    return present ? TrayNoticeResult::Shown : TrayNoticeResult::Failed;
}

// The first balloon adds the icon and later ones change it; texts longer than the balloon holds
// are shortened, not refused; an empty text still shows. Nothing waits for the user. (Wine
// takes two seconds to remove the icon, so one icon serves the whole test.)
TEST(TrayNoticeTest, ShowsBalloonsFromTheNotificationArea) {
    const auto start = std::chrono::steady_clock::now();
    TrayNotice tray;
    const TrayNoticeResult first = tray.Show("Sim", "stopped answering at 01:02:03", false);
    const TrayNoticeResult expected = Expected();
    EXPECT_EQ(first, expected);
    EXPECT_EQ(tray.Show(std::string(100, 'N') + "服\U0001F600", std::string(400, 'b'), true),
              expected);
    EXPECT_EQ(tray.Show("Sim", "", false), expected);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

#else

TEST(TrayNoticeTest, NoNotificationAreaOutsideWindows) {
    TrayNotice tray;
    EXPECT_EQ(tray.Show("Sim", "stopped answering", false), TrayNoticeResult::NotAvailable);
    EXPECT_EQ(tray.Show("Sim", "answers again", true), TrayNoticeResult::NotAvailable);
}

#endif

}  // namespace
}  // namespace tallyhawk
