// Where the real program keeps its settings: started with a scratch HOME (or XDG_CONFIG_HOME)
// against the simulator, it ends after its first status. What an earlier version kept under
// "Unknown Organization" comes over to Tallyhawk/Tallyhawk.conf, the old file stays as it was,
// and a start over no settings at all creates nothing.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <string>
#include <vector>

#include "support/SimFixture.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

constexpr int kRunMs = 60000;  // start-up under the sanitizers on a busy machine, with room

QString Q(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

class SettingsPlaceTest : public testing::Test {
  protected:
    // Runs the program in a folder whose config.cfg names the simulator, with env's HOME and
    // XDG_CONFIG_HOME; true when it showed the first status and ended normally.
    bool RunProgram(const QProcessEnvironment& env) {
        const std::filesystem::path cwd = dir / "cwd";
        std::filesystem::create_directories(cwd);
        WriteRawBytes(cwd / "config.cfg",
                      "Sim\r\n127.0.0.1\r\n" + std::to_string(sim.Port()) + "\r\n");
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(Q(cwd));
        program.start(QStringLiteral(TALLYHAWK_PROGRAM), {});
        const bool ended = program.waitForFinished(kRunMs);
        const QByteArray out = program.readAllStandardOutput();
        EXPECT_TRUE(ended && program.exitStatus() == QProcess::NormalExit &&
                    program.exitCode() == 0)
            << out.toStdString() << program.readAllStandardError().toStdString();
        return ended && out.contains("first-status ");
    }

    QProcessEnvironment Environment(const std::filesystem::path& home) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), Q(home));
        env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TALLYHAWK_EXIT_AFTER_FIRST_STATUS"), QStringLiteral("0"));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=/nonexistent/tallyhawk-tests/bus"));
        return env;
    }

    TempDir dir;
    SimFixture sim;
};

TEST_F(SettingsPlaceTest, TheOldKeysComeOverToTheProgramsOwnFile) {
    struct Case {
        const char* what;
        bool xdg;  // XDG_CONFIG_HOME set, else HOME's .config
    };
    for (const Case c : {Case{"HOME", false}, Case{"XDG_CONFIG_HOME", true}}) {
        SCOPED_TRACE(c.what);
        const TempDir home;
        QProcessEnvironment env = Environment(home.Path());
        std::filesystem::path config = home / ".config";
        if (c.xdg) {
            config = home / "elsewhere";
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), Q(config));
        }
        const std::filesystem::path old = config / "Unknown Organization" / "Tallyhawk.conf";
        std::filesystem::create_directories(old.parent_path());
        const std::string oldBytes =
            "[actions]\nlastMinutes=15\n\n[notifications]\ndesktop=false\n";
        WriteRawBytes(old, oldBytes);

        ASSERT_TRUE(RunProgram(env));
        const std::string now = ReadRawBytes(config / "Tallyhawk" / "Tallyhawk.conf");
        EXPECT_NE(now.find("lastMinutes=15"), std::string::npos) << now;
        EXPECT_NE(now.find("desktop=false"), std::string::npos) << now;
        EXPECT_EQ(ReadRawBytes(old), oldBytes);
        EXPECT_EQ(FolderEntries(config),
                  (std::vector<std::string>{"Tallyhawk", "Unknown Organization"}));
        EXPECT_EQ(FolderEntries(config / "Tallyhawk"), std::vector<std::string>{"Tallyhawk.conf"});
    }
}

TEST_F(SettingsPlaceTest, AStartOverNoSettingsCreatesNone) {
    const TempDir home;
    ASSERT_TRUE(RunProgram(Environment(home.Path())));
    EXPECT_FALSE(std::filesystem::exists(home / ".config" / "Unknown Organization"));
    EXPECT_FALSE(std::filesystem::exists(home / ".config" / "Tallyhawk"));
}

}  // namespace
}  // namespace tallyhawk
