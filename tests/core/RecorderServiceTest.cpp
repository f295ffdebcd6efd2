// The recorder as Windows' service: the command line it is registered with, and what the
// service calls say where there is no service manager. Under wine, tests/tools/windows_service.sh
// runs it through wine's own service manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "os/WindowsService.h"
#include "record/RecorderService.h"

#ifdef _WIN32
#include "os/WindowsApi.h"

#include <shellapi.h>
#endif

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;

TEST(RecorderService, ACommandLineSplitsBackIntoItsArguments) {
    const struct {
        std::vector<std::wstring> args;
        std::wstring line;
    } cases[] = {
        {{L"C:\\Program Files\\tallyhawk.exe", L"--record"},
         L"\"C:\\Program Files\\tallyhawk.exe\" --record"},
        {{L"a.exe", L""}, L"a.exe \"\""},
        {{L"a.exe", L"C:\\My Servers\\"}, L"a.exe \"C:\\My Servers\\\\\""},
        {{L"a.exe", L"say \"hi\""}, L"a.exe \"say \\\"hi\\\"\""},
        {{L"a.exe", L"x\\\\\"y z"}, L"a.exe \"x\\\\\\\\\\\"y z\""},
        {{L"a.exe", L"C:\\plain\\path"}, L"a.exe C:\\plain\\path"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowsCommandLine(c.args), c.line);
#ifdef _WIN32
        // Windows' own splitting gives the arguments back.
        int count = 0;
        wchar_t** split = CommandLineToArgvW(c.line.c_str(), &count);
        ASSERT_NE(split, nullptr);
        const std::vector<std::wstring> back(split, split + count);
        LocalFree(split);
        EXPECT_EQ(back, c.args) << c.line;
#endif
    }
}

// A service starts in the system's folder: its files are named absolutely.
TEST(RecorderService, ItIsRegisteredWithTheOptionsGivenAndTheirFilesMadeAbsolute) {
    RecordOptions options;
    options.ConfigFile = "servers/config.cfg";
    const std::wstring config =
        (std::filesystem::current_path() / "servers" / "config.cfg").lexically_normal().wstring();
    EXPECT_EQ(RecorderServiceArguments(options),
              (std::vector<std::wstring>{L"--record", L"--config", config, L"--service"}));
    options.Period = 30s;
    options.Quiet = true;
    options.Passwords = std::filesystem::path("..") / "passwords";
    const std::wstring passwords =
        (std::filesystem::current_path().parent_path() / "passwords").wstring();
    EXPECT_EQ(RecorderServiceArguments(options),
              (std::vector<std::wstring>{L"--record", L"--config", config, L"--period", L"30",
                                         L"--quiet", L"--passwords", passwords, L"--service"}));
}

// Started from a console (or a test), not by the service manager: the caller records itself.
TEST(RecorderService, StartedOtherwiseItDoesNotRunAsTheService) {
    std::ostringstream out;
#ifndef _WIN32
    // Under wine the dispatcher waits ten seconds for a manager that does not come.
    bool ran = false;
    EXPECT_FALSE(RunAsService(L"TallyhawkRecorderTest", [&] {
        ran = true;
        return 0;
    }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(InstallRecorderService(RecordOptions{}, out), 1);
    EXPECT_EQ(UninstallRecorderService(out), 1);
    EXPECT_NE(out.str().find("on Windows only"), std::string::npos) << out.str();
#endif
}

}  // namespace
}  // namespace tallyhawk
