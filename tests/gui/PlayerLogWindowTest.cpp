// The players log of the real window against the simulator: its events against the
// simulator's own log of who joined and left, the address column, a gap and a full disk.
#include <QDesktopServices>
#include <QMenu>
#include <QTest>
#include <QUrl>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "FormFixture.h"
#include "app/OpenPlayersLog.h"
#include "playerlog/LogFile.h"
#include "playerlog/PollLog.h"
#include "program/Handlers.h"
#include "support/RosterEvents.h"
#include "support/SimFixture.h"
#include "support/SimProcess.h"

namespace tallyhawk {

// Stands in for the desktop's default viewer.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> urls;
  public slots:
    void Open(const QUrl& url) { urls << url; }
};

namespace {

// Both widths: the server's events have eleven columns, the header and actions twelve.
bool WholeRow(const std::vector<std::string>& row) {
    return row.size() == 11 || row.size() == 12;
}

namespace fs = std::filesystem;

class PlayerLogWindowTest : public FormTest {
  protected:
    // The window polling a simulator on port, listed twice: as 127.0.0.1 and as localhost.
    TForm1& OpenOn(std::uint16_t port, const fs::path& configFile) {
        const std::string p = std::to_string(port);
        WriteRawBytes(configFile,
                      "Sim\r\n127.0.0.1\r\n" + p + "\r\nLocal\r\nlocalhost\r\n" + p + "\r\n");
        settings::kPollOtherServers.Write(pollOthers);
        form = std::make_unique<TForm1>(configFile);
        form->show();
        Timer("Timer1").SetEnabled(false);
        return *form;
    }
    fs::path LogFile() const { return PlayerLogFile(ConfigFile()); }
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const auto& row : PlayerLogRows(LogFile())) {
            events.push_back(WholeRow(row) ? row[3] : "broken line");
        }
        return events;
    }
};

// The simulator's churn drives the roster while the window polls faster than it changes, so
// every change is seen: the file's joins and leaves are the simulator's, in its order.
TEST_F(PlayerLogWindowTest, ChurnMatchesTheSimulatorsLog) {
    const fs::path simLog = dir / "sim.log";
    SimProcess sim(
        {"--players", "5", "--churn", "2", "--password", "letmein", "--log", simLog.string()});
    TForm1& f = OpenOn(sim.Port(), ConfigFile());
    f.Timer1Timer();  // seen, without addresses: not logged in yet
    Find<QLineEdit>("Edit6").setText("letmein");
    f.Button5Click();
    ASSERT_TRUE(f.State().Shown().LoggedIn);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(9);
    while (std::chrono::steady_clock::now() < end) {
        f.Timer1Timer();  // about 0.7 s each: the listing ends with a receive's time-out
        QTest::qWait(50);
    }
    sim.Quit();

    const std::vector<std::string> logged = LoggedRosterEvents(LogFile());
    const std::vector<std::string> simulated = SimRosterEvents(simLog);
    ASSERT_GE(logged.size(), 6u) << "four churn steps at least";
    ASSERT_LE(logged.size(), simulated.size());
    EXPECT_LE(simulated.size() - logged.size(), 4u) << "at most the step after the last poll";
    EXPECT_EQ(logged, std::vector<std::string>(
                          simulated.begin(), simulated.begin() + static_cast<long>(logged.size())));
    for (const auto& row : PlayerLogRows(LogFile())) {
        ASSERT_TRUE(WholeRow(row));
        const bool listed = row[3] == "seen" && row.size() == 12 && row[11] == "address listed";
        if (row[3] == "seen" && !listed) {
            EXPECT_EQ(row[7], "") << "listed only once logged in";
        } else if (listed || row[3] == "join" || row[3] == "leave") {
            char number[8];
            std::snprintf(number, sizeof number, "#%02d ", std::stoi(row[4]));
            EXPECT_TRUE(row[7].starts_with(number)) << row[7];
            EXPECT_EQ(row[1], "Tallyhawk sim | IGI-2 objective");
        }
    }
}

// A silent server is not a failed poll for the window, but the log stops seeing it: the sixth
// silent poll ends the stretch with a gap. A change of server ends it as well.
TEST_F(PlayerLogWindowTest, GapWhenSilentSeenAfterServerChange) {
    SimProcess sim({"--players", "3", "--churn", "0"});
    TForm1& f = OpenOn(sim.Port(), ConfigFile());
    f.Timer1Timer();
    sim.Say("silent");
    ASSERT_TRUE(sim.WaitForOutput("now silent"));
    for (int i = 0; i < 6; ++i) {
        f.Timer1Timer();
    }
    EXPECT_EQ(Find<QPushButton>("Button2").text(), "Pause") << "polling goes on";
    sim.Say("normal");
    ASSERT_TRUE(sim.WaitForOutput("now normal"));
    f.Timer1Timer();
    PickServer(1);
    f.Timer1Timer();
    const std::vector<std::string> three(3, "seen");
    std::vector<std::string> expected = {"event"};
    for (const char* end : {"gap", "gap", ""}) {
        expected.insert(expected.end(), three.begin(), three.end());
        if (*end) {
            expected.push_back(end);
        }
    }
    EXPECT_EQ(Events(), expected);
    EXPECT_EQ(PlayerLogRows(LogFile()).back()[2], "localhost:" + std::to_string(sim.Port()));
}

// A small tmpfs that fills up: the lines wait, the console box says so once, and once space
// is freed every line reaches the file whole, in order.
class MountedTmpfs {
  public:
    explicit MountedTmpfs(const fs::path& at) : at_(at) {
        fs::create_directory(at);
        std::string out;
        mounted_ =
            RunCommand("mount -t tmpfs -o size=64k tmpfs " + ShellQuoted(at.string()) + " 2>&1",
                       out) == 0;
        why_ = out;
    }
    ~MountedTmpfs() {
        std::string out;
        if (mounted_) {
            RunCommand("umount " + ShellQuoted(at_.string()), out);
        }
    }
    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }

  private:
    fs::path at_;
    bool mounted_ = false;
    std::string why_;
};

TEST_F(PlayerLogWindowTest, FullDiskLosesNoLine) {
    const MountedTmpfs disk(dir / "disk");
    if (!disk.Mounted()) {
        GTEST_SKIP() << "no small tmpfs could be mounted here (it needs root and a mount "
                        "namespace that allows it): "
                     << disk.Why();
    }
    sim::SimOptions options;
    options.LogFile = (dir / "sim.log").string();
    options.Players = 6;
    SimFixture sim(options);
    const fs::path config = dir / "disk" / "config.cfg";
    TForm1& f = OpenOn(sim.Port(), config);
    f.Timer1Timer();
    {
        std::ofstream filler(dir / "disk" / "filler", std::ios::binary);
        const std::string block(1024, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    int ticks = 0;
    for (; ticks < 60 && MemoLines("Memo2").join("").isEmpty(); ++ticks) {
        sim.Server().ChurnStep();
        f.Timer1Timer();
    }
    ASSERT_LT(ticks, 60) << "the disk never filled";
    for (int i = 0; i < 3; ++i) {
        sim.Server().ChurnStep();
        f.Timer1Timer();
    }
    EXPECT_EQ(MemoLines("Memo2").size(), 1);
    EXPECT_TRUE(MemoLines("Memo2")[0].startsWith(kWaitingNotice))
        << MemoLines("Memo2")[0].toStdString();

    fs::remove(dir / "disk" / "filler");
    f.Timer1Timer();
    const fs::path file = PlayerLogFile(config);
    EXPECT_EQ(LoggedRosterEvents(file), SimRosterEvents(dir / "sim.log"));
    for (const auto& row : PlayerLogRows(file)) {
        EXPECT_TRUE(WholeRow(row)) << "a line cut short";
    }
    form.reset();  // the window's end writes its gap before the disk goes
}

// The menu's third entry, after a separator; the two before it keep their places.
TEST_F(PlayerLogWindowTest, MenuOpensThePlayersLog) {
    WriteRawBytes(ConfigFile(), "Sim\r\n127.0.0.1\r\n1\r\n");
    Open();
    const QList<QAction*> entries = Find<QMenu>("p").actions();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0]->objectName(), "Kopiujdoschowka1");
    EXPECT_EQ(entries[1]->text(), "Copy To Clipboard");
    EXPECT_TRUE(entries[2]->isSeparator());
    EXPECT_EQ(entries[3]->text(), "Open players log");

    entries[3]->trigger();
    EXPECT_EQ(dialogs.messages, QStringList{QString::fromLatin1(kNoPlayersLog)});

    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "Open");
    WriteRawBytes(LogFile(), "x\n");
    entries[3]->trigger();
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(
        catcher.urls,
        QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(fs::absolute(LogFile()).string()))});
    EXPECT_EQ(dialogs.messages.size(), 1);
}

}  // namespace
}  // namespace tallyhawk

#include "PlayerLogWindowTest.moc"
