// The real window (offscreen) and `tallyhawk --record` as a child process in one folder, polling
// one simulator on 127.0.0.1: each join and leave reaches players.log once, the window's status
// line says the recorder records the server, and once the recorder ends on SIGTERM the
// window's next poll takes over with everyone seen.
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "SimFormFixture.h"
#include "app/StatusLine.h"
#include "os/LocalTime.h"
#include "playerlog/LogFile.h"
#include "support/RosterEvents.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;
using Rows = std::vector<std::vector<std::string>>;

#ifndef _WIN32

// The recorder is a separate process, so the tests learn what it did from players.log on disk and
// from its exit, never from shared memory.
class WindowBesideRecorder : public SimFormTest {
  protected:
    // A failed ASSERT leaves the test early with the child still running. This body runs before
    // the members and the base fixture go, so the child is dead by then.
    ~WindowBesideRecorder() override {
        if (recorder.state() != QProcess::NotRunning) {
            recorder.kill();
            recorder.waitForFinished();
        }
    }
    // Read afresh from disk on each call. Until the file exists there are no rows, so counts start
    // at 0.
    Rows Log() const {
        const auto log = PlayerLogFile(ConfigFile());
        return std::filesystem::exists(log) ? PlayerLogRows(log) : Rows{};
    }
    // Column 3 holds the event and column 5 the name; shorter rows are passed over before either
    // is read. An empty name counts the event for everyone.
    std::size_t Count(const std::string& event, const std::string& name = {}) const {
        std::size_t n = 0;
        for (const auto& row : Log()) {
            n += row.size() > 5 && row[3] == event && (name.empty() || row[5] == name) ? 1 : 0;
        }
        return n;
    }
    // The recorder polls every 5 s, its first poll within one period.
    bool WaitFor(const std::function<bool()>& done) const {
        // Two periods of 5 s and 2 s to spare.
        const auto until = std::chrono::steady_clock::now() + 12s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            QTest::qWait(50);
        }
        return true;
    }
    // Refreshes first, so the text is current. A hidden part gives an empty string; isVisibleTo
    // asks about the label relative to the form.
    QString RecorderPart() {
        form->Status().Refresh();
        const auto& part = Find<QLabel>("StatusRecorder");
        return part.isVisibleTo(form.get()) ? part.text() : QString();
    }

    QProcess recorder;
};

std::string HourMinute(std::chrono::system_clock::time_point at) {
    const LocalTime t = ToLocalTime(at);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", t.Hour, t.Minute);
    return text;
}

TEST_F(WindowBesideRecorder, EachEventOnceAndTheWindowTakesOverWhenTheRecorderEnds) {
    sim = std::make_unique<SimFixture>();
    WriteRawBytes(ConfigFile(), "Sim\r\n127.0.0.1\r\n" + std::to_string(sim->Port()) + "\r\n");
    // Counted before the recorder starts: its first poll must log one "seen" row for each of these
    // players.
    const std::size_t players = Server().Players().size();
    const auto started = std::chrono::system_clock::now();
    recorder.start(QStringLiteral(TALLYHAWK_PROGRAM),
                   {QStringLiteral("--record"), QStringLiteral("--config"),
                    QString::fromStdString(ConfigFile().string()), QStringLiteral("--period"),
                    QStringLiteral("5"), QStringLiteral("--quiet")});
    ASSERT_TRUE(recorder.waitForStarted());
    // The window opens only after this, when the recorder already has the server.
    ASSERT_TRUE(WaitFor([&] { return Count("seen") == players; })) << "the recorder's first poll";

    TForm1& f = Open();
    f.Timer1Timer();
    const std::string part = RecorderPart().toStdString();
    const std::string since = "Recorded by the recorder since ";
    // The first poll may fall in the next minute: started at 10:00:58, the line may say 10:00 or,
    // 5 s later, 10:01.
    EXPECT_TRUE(part == since + HourMinute(started) || part == since + HourMinute(started + 5s))
        << part;
    Server().Join("Kite", "192.0.2.10:1000", 0);
    ASSERT_TRUE(WaitFor([&] { return Count("join", "Kite") > 0; }));
    // Polled once the recorder's join row is there, so a second one from the window would show in
    // the count at the end.
    f.Timer1Timer();
    EXPECT_EQ(Count("seen"), players) << "the window writes none of the recorder's server's lines";

    // SIGTERM on Unix. Waiting for the exit before reading the log lets the recorder write its
    // closing row.
    recorder.terminate();
    ASSERT_TRUE(recorder.waitForFinished(5000));
    EXPECT_EQ(recorder.exitCode(), 0);
    ASSERT_EQ(Log().back().size(), 12u);
    EXPECT_EQ(Log().back()[3] + " " + Log().back()[11], "gap recorder stopped");

    f.Timer1Timer();
    std::size_t takenOver = 0;
    for (const auto& row : Log()) {
        takenOver += row.size() == 12 && row[11] == "taken over from the recorder" ? 1 : 0;
    }
    // Everyone from the start and Kite, who joined since.
    EXPECT_EQ(takenOver, players + 1);
    EXPECT_EQ(RecorderPart(), QString());
    Server().Leave("Kite");
    f.Timer1Timer();
    // Destroying the form writes the closing rows, so this comes before the last reads of the log.
    form.reset();
    EXPECT_EQ(Count("join", "Kite"), 1u);
    EXPECT_EQ(Count("leave", "Kite"), 1u);
    EXPECT_EQ(Log().back()[11], "program closed");
    // Whole rows are compared, so only a row equal in every column counts as written twice.
    std::set<std::vector<std::string>> once;
    for (const auto& row : Log()) {
        EXPECT_TRUE(once.insert(row).second) << "written twice: " << row[3] << " " << row[5];
    }
}

#endif

}  // namespace
}  // namespace tallyhawk
