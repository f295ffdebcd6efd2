// The real window (offscreen) sends the alerts of the servers it polls to a web service of the
// test's on 127.0.0.1, but none of a server the folder's recorder records: the recorder sends
// that one, once. Its Alerts window lists the outputs, never their URLs, or why the file was
// refused, and sends a test whose answer it shows when it comes.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <chrono>
#include <functional>
#include <sstream>

#include "LoopbackHttp.h"
#include "SimFormFixture.h"
#include "app/QtAlertTransport.h"
#include "playerlog/LogFile.h"
#include "record/Recorder.h"
#include "support/RecorderScript.h"
#include "support/RosterEvents.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Where Tab goes from widget: the next in the focus chain that takes focus by Tab.
QWidget* NextByTab(QWidget& widget) {
    for (QWidget* next = widget.nextInFocusChain(); next != &widget;
         next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) != 0 && next->isEnabled() &&
            next->isVisibleTo(widget.window())) {
            return next;
        }
    }
    return nullptr;
}

class WindowAlerts : public SimFormTest {
  protected:
    void WriteAlerts(const std::string& text) {
        WriteRawBytes(dir / "alerts.cfg", text);
        std::filesystem::permissions(dir / "alerts.cfg", std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_write);
    }
    void WatchRusty() {
        WriteRawBytes(dir / "players.notes",
                      "kind\tname or address\twatched\tnote\nname\tRusty\tyes\tteamkills\n");
    }
    std::size_t Sent(const std::string& part) const {
        std::size_t n = 0;
        for (const LoopbackHttp::Request& request : http.Requests()) {
            n += Holds(request.Body, part) ? 1 : 0;
        }
        return n;
    }
    // The window's own loop runs meanwhile: its timer pumps the alerts.
    bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds within = 8s) {
        const auto until = Clock::now() + within;
        while (!done()) {
            if (Clock::now() > until) {
                return false;
            }
            QTest::qWait(20);
        }
        return true;
    }
    std::size_t LogCount(const std::string& event) const {
        std::size_t n = 0;
        const auto log = PlayerLogFile(ConfigFile());
        if (std::filesystem::exists(log)) {
            for (const auto& row : PlayerLogRows(log)) {
                n += row.size() > 3 && row[3] == event ? 1 : 0;
            }
        }
        return n;
    }

    LoopbackHttp http;
};

TEST_F(WindowAlerts, AWatchedJoinOnTheShownServerReachesTheOutput) {
    WriteAlerts("bot\tjson\t" + http.Url() + "\twatched\n");
    WatchRusty();
    TForm1& f = OpenOnSim();
    f.Timer1Timer();
    Server().Join("Rusty", "192.0.2.20:2000", 1);
    f.Timer1Timer();
    ASSERT_TRUE(WaitFor([&] { return Sent(R"("name":"Rusty")") > 0; })) << http.Requests().size();
    EXPECT_TRUE(Holds(http.Requests()[0].Body, R"("event":"watched")"));
    EXPECT_FALSE(Holds(http.Requests()[0].Body, "192.0.2.20"));
}

// The recorder runs in this process; the window polls between its steps, its loop turning.
TEST_F(WindowAlerts, AServerTheRecorderRecordsIsLeftToItsAlerts) {
    WriteAlerts("bot\tjson\t" + http.Url() + "\twatched\n");
    WatchRusty();
    TForm1& f = OpenOnSim();
    WriteRawBytes(ConfigFile(), "Sim\r\n127.0.0.1\r\n" + std::to_string(sim->Port()) + "\r\n");
    RecordOptions options;
    options.ConfigFile = ConfigFile();
    options.Period = 300ms;
    options.Alerts = std::make_shared<QtAlertTransport>();
    std::ostringstream out;
    Clock::time_point sent{};
    RecorderScript script({
        [&] { return LogCount("seen") > 0; },
        [&] {
            f.Timer1Timer();
            Server().Join("Rusty", "192.0.2.20:2000", 1);
            return true;
        },
        [&] { return LogCount("join") > 0; },
        [&] {
            f.Timer1Timer();  // the window sees the join too
            return true;
        },
        [&] {
            QApplication::processEvents();
            sent = Clock::now();
            return Sent(R"("name":"Rusty")") > 0;
        },
        [&] {
            QApplication::processEvents();  // the window's pump has its turns
            return Clock::now() - sent > 1500ms;
        },
    });
    ASSERT_EQ(RunRecorder(options, out, [&] { return script.Done(); }), 0);
    EXPECT_TRUE(f.State().Shown().PlayersLog.Recorder.has_value());
    EXPECT_EQ(Sent(R"("name":"Rusty")"), 1u) << out.str();
}

TEST_F(WindowAlerts, TheAlertsWindowListsTheOutputsAndShowsATestsAnswer) {
    WriteAlerts("bot\tjson\t" + http.Url() + "\tall\nchat\tdiscord\t" +
                http.Url("/discord/secret-token") + "\twatched,down+address\n");
    http.Script({{204, {}, {}, false}});
    Open();
    Find<QAction>("AlertsKey").trigger();
    auto* window = form->findChild<QDialog*>(QStringLiteral("AlertsWindow"));
    ASSERT_NE(window, nullptr);
    auto& list = *window->findChild<QListWidget*>(QStringLiteral("AlertOutputs"));
    auto& button = *window->findChild<QPushButton*>(QStringLiteral("SendTest"));
    auto& answer = *window->findChild<QLabel*>(QStringLiteral("AlertAnswer"));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("bot    json    all"));
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("chat    discord    watched,down+address"));
    for (QLabel* label : window->findChildren<QLabel*>()) {
        EXPECT_FALSE(label->text().contains(QStringLiteral("secret")))
            << label->text().toStdString();
    }
    // Keyboard first: from the list, Tab reaches the button, whose mnemonic is Alt+S.
    list.setCurrentRow(1);
    list.setFocus();
    EXPECT_EQ(NextByTab(list), &button);
    EXPECT_EQ(QKeySequence::mnemonic(button.text()), QKeySequence(Qt::ALT | Qt::Key_S));
    button.click();
    EXPECT_EQ(answer.text(), QStringLiteral("Sending…"));
    ASSERT_TRUE(WaitFor([&] { return answer.text() == QStringLiteral("HTTP 204"); }))
        << answer.text().toStdString();
    ASSERT_EQ(http.Requests().size(), 1u);
    EXPECT_TRUE(Holds(http.Requests()[0].Body, R"("content":"Test alert from Tallyhawk")"));

    std::filesystem::permissions(dir / "alerts.cfg", std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);
    auto& refusal = *window->findChild<QLabel*>(QStringLiteral("AlertsRefusal"));
    ASSERT_TRUE(WaitFor([&] { return list.count() == 0; }, 4s));
    EXPECT_TRUE(refusal.text().contains(QStringLiteral("its mode is 0604")))
        << refusal.text().toStdString();
    EXPECT_FALSE(button.isEnabled());
}

}  // namespace
}  // namespace tallyhawk
