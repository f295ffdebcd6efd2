// The greeting of players who join, through the window against the simulated server on
// loopback. Players join and leave through the simulator's scripted roster; polls and Timer3's
// ticks run by hand, except where a test lets the window's timers run.
#include <QTest>
#include <algorithm>
#include <chrono>
#include <map>

#include "SimFormFixture.h"
#include "app/Settings.h"
#include "playerlog/LogText.h"
#include "support/RosterEvents.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;

std::string Greeting(const std::string& name) {
    return "(\"Hello " + name + " !!\")";
}

std::vector<std::string> Greetings(const std::vector<std::string>& names) {
    std::vector<std::string> texts;
    for (const std::string& name : names) {
        texts.push_back(Greeting(name));
    }
    return texts;
}

class GreetTest : public SimFormTest {
  protected:
    // Logged in to a simulator on which `present` are on and were polled before the login,
    // with "sv finger" answered at once; Timer3 is stopped, to tick by hand.
    TForm1& OpenWith(const std::vector<std::string>& present, bool greetPresent = false,
                     sim::SimOptions options = {}) {
        options.Players = 0;
        options.Password = "rcon-pass";
        TForm1& f = OpenOnSim(options);
        Server().SetConsoleReplyFor("sv finger", {""});
        for (const std::string& name : present) {
            Join(name);
        }
        f.Timer1Timer();
        Find<QCheckBox>("GreetPresentBox").setChecked(greetPresent);
        Find<QLineEdit>("Edit6").setText(QStringLiteral("rcon-pass"));
        f.Button5Click();
        EXPECT_TRUE(f.State().Shown().LoggedIn);
        EXPECT_TRUE(Timer("Timer3").Enabled());
        EXPECT_EQ(Timer("Timer3").Period(), 1000);
        Timer("Timer3").SetEnabled(false);
        Server().ClearRecords();
        return f;
    }
    int Join(const std::string& name) { return Server().Join(name, "192.0.2.1:1", 0); }
    // Greets whoever waits as Timer3 would, a second apart.
    void GreetWaiting() {
        const auto& waiting = form->State().Shown().Greet.Waiting;
        for (int i = 0; i < 200 && !waiting.empty(); ++i) {
            form->Timer3Timer();
            if (!waiting.empty()) {
                QTest::qWait(50);
            }
        }
        EXPECT_TRUE(waiting.empty());
    }
    void PollAndGreet() {
        form->Timer1Timer();
        GreetWaiting();
    }
    std::vector<std::string> Announced() {
        SyncWithSim();
        return Server().Announcements();
    }
};

struct Visits {
    const char* name;
    std::vector<std::vector<std::string>> polls;  // "+Name" joins, "-Name" leaves, then a poll
    std::vector<std::string> greeted;
};

void PrintTo(const Visits& visits, std::ostream* out) {
    *out << visits.name;
}

class GreetVisitsTest : public GreetTest, public testing::WithParamInterface<Visits> {};

// Ann 0 and Bob 1 are on at the login, and nobody greets them.
TEST_P(GreetVisitsTest, EachNewcomerIsGreetedOncePerStay) {
    OpenWith({"Ann", "Bob"});
    for (const auto& changes : GetParam().polls) {
        for (const std::string& change : changes) {
            if (change[0] == '+') {
                Join(change.substr(1));
            } else {
                ASSERT_TRUE(Server().Leave(change.substr(1))) << change;
            }
        }
        PollAndGreet();
    }
    EXPECT_EQ(Announced(), Greetings(GetParam().greeted));
    PollAndGreet();
    PollAndGreet();
    EXPECT_EQ(Announced(), Greetings(GetParam().greeted)) << "those who stay, never again";
}

INSTANTIATE_TEST_SUITE_P(
    Rosters, GreetVisitsTest,
    testing::Values(
        Visits{"Joiner", {{"+Cy"}}, {"Cy"}},
        Visits{"LeavesAndComesBack", {{"+Cy"}, {"-Cy"}, {"+Cy"}}, {"Cy", "Cy"}},
        // Dee takes Bob's number 1 within one poll.
        Visits{"NewNameOnAFreedNumber", {{"-Bob", "+Dee"}}, {"Dee"}},
        Visits{"TwoAtOnce", {{"+Cy", "+Dee"}}, {"Cy", "Dee"}}, Visits{"Leaver", {{"-Ann"}}, {}},
        Visits{"RiskyNamesAreSkipped", {{"+Bob;sv kick 5", "+/sv kick 3", "+Eve"}}, {"Eve"}}),
    [](const testing::TestParamInfo<Visits>& info) { return std::string(info.param.name); });

TEST_F(GreetTest, ThosePresentAtLoginAreGreetedOnlyWhenTheBoxIsTicked) {
    const std::vector<std::string> present = {"Ann", "Bob;sv kick 5", "/sv kick 3", "Cy"};
    const struct {
        bool box;
        bool refuseRisky;
        std::vector<std::string> greeted;
    } cases[] = {
        {false, true, {}},
        {true, true, {"Ann", "Cy"}},
        {true, false, present},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "box " << c.box << ", refuse " << c.refuseRisky);
        settings::kRefuseRiskyNames.Write(c.refuseRisky);
        OpenWith(present, c.box);
        GreetWaiting();
        PollAndGreet();
        PollAndGreet();
        EXPECT_EQ(Announced(), Greetings(c.greeted));
    }
}

TEST_F(GreetTest, TheBoxIsOffAtStartAndReachedByTab) {
    TForm1& f = OpenOnSim();
    auto& box = Find<QCheckBox>("GreetPresentBox");
    EXPECT_FALSE(box.isChecked());
    EXPECT_TRUE(box.isEnabled());
    EXPECT_EQ(box.text(), "also greet players already on");
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto& login = Find<QPushButton>("Button5");
    login.setFocus();
    QTest::keyClick(&login, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &box);
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_TRUE(box.isChecked());
}

TEST_F(GreetTest, NamesThatCouldBreakTheCommandAreNeverSent) {
    OpenWith({"Ann"});
    for (const char* name :
         {"Say \"hi\"", "Tab\tName", " ", "Jos\xE9", "Bell\x07", "Ok Name", "\x1F"}) {
        Join(name);
    }
    PollAndGreet();
    EXPECT_EQ(Announced(), Greetings({"Jos\xE9", "Ok Name"}));
    EXPECT_EQ(Cell("t", 1, 5), QString::fromLatin1("Jos\xE9"));
}

// A server's bytes are Windows-1252: each shows as its character, the five that code page leaves
// out as the control characters of the same value, and each goes back as it came.
TEST_F(GreetTest, ServerBytesShowAsWindows1252AndGoBackAsTheyCame) {
    std::string low;   // 0x80 to 0x9F
    std::string high;  // 0xA0 to 0xFF
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        (byte < 0xA0 ? low : high) += static_cast<char>(byte);
    }
    OpenWith({});
    Server().Join("\x8Aimon", "192.0.2.1:1", 1);
    Join(low);
    Join(high);
    PollAndGreet();
    EXPECT_EQ(Announced(), Greetings({"\x8Aimon", low, high}));
    EXPECT_EQ(Cell("t2", 1, 1), QStringLiteral("\u0160imon"));
    EXPECT_EQ(Cell("t", 1, 1),
              QStringLiteral("\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030"
                             "\u0160\u2039\u0152\u008D\u017D\u008F\u0090\u2018\u2019\u201C"
                             "\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D"
                             "\u017E\u0178"));
    EXPECT_EQ(Cell("t", 1, 2),
              QString::fromLatin1(high.data(), static_cast<qsizetype>(high.size())));
}

TEST_F(GreetTest, NobodyIsGreetedAfterAChangeOfServerUntilTheNextLogin) {
    TForm1& f = OpenWith({"Ann"});
    auto& combo = Find<QComboBox>("combo");
    combo.lineEdit()->clear();
    QTest::keyClicks(combo.lineEdit(), "loc");  // the same simulator under another name
    ASSERT_FALSE(f.State().Shown().LoggedIn);
    Join("Bob");
    PollAndGreet();
    EXPECT_TRUE(Announced().empty());

    EXPECT_TRUE(Find<QLineEdit>("Edit6").text().isEmpty()) << "each server has its password";
    Find<QLineEdit>("Edit6").setText(QStringLiteral("rcon-pass"));
    f.Button5Click();
    ASSERT_TRUE(f.State().Shown().LoggedIn);
    Timer("Timer3").SetEnabled(false);
    GreetWaiting();
    EXPECT_TRUE(Announced().empty()) << "Bob was on at the login";
    Join("Cy");
    PollAndGreet();
    EXPECT_EQ(Announced(), Greetings({"Cy"}));
}

TEST_F(GreetTest, CheckBox2StartsAndStopsTheGreeting) {
    OpenWith({"Ann"});
    Timer("Timer3").SetEnabled(true);  // as the login left it
    auto& box = Find<QCheckBox>("CheckBox2");
    const QPoint indicator(4, box.height() / 2);
    Join("Bob");
    form->Timer1Timer();
    QTest::mouseClick(&box, Qt::LeftButton, {}, indicator);
    ASSERT_FALSE(box.isChecked());
    EXPECT_FALSE(Timer("Timer3").Enabled());
    Join("Cy");
    PollAndGreet();
    EXPECT_TRUE(Announced().empty());

    QTest::mouseClick(&box, Qt::LeftButton, {}, indicator);
    ASSERT_TRUE(box.isChecked());
    EXPECT_TRUE(Timer("Timer3").Enabled());
    Timer("Timer3").SetEnabled(false);
    Join("Dee");
    PollAndGreet();
    EXPECT_EQ(Announced(), Greetings({"Dee"})) << "who came while it was off is not owed";
}

// The window's own timers run: polls every three seconds whose listings wait out the receive
// time-out, and Timer3, whose ticks are held meanwhile and come late.
TEST_F(GreetTest, TenJoiningAtOnceAreGreetedASecondApart) {
    OpenWith({"Ann"});
    Server().ClearConsoleReplies();
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i) {
        names.push_back("Newcomer " + std::to_string(i));
        Join(names.back());
    }
    form->Timer1Timer();
    Timer("Timer1").SetEnabled(true);
    Timer("Timer3").SetEnabled(true);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Server().Announcements().size() >= names.size(); }, 30000));
    EXPECT_EQ(Announced(), Greetings(names));
    std::vector<std::chrono::steady_clock::time_point> sent;
    for (const sim::ConsoleRecord& record : Server().ConsoleRecords()) {
        if (record.Text.starts_with("lo announce ")) {
            sent.push_back(record.At);
        }
    }
    ASSERT_EQ(sent.size(), names.size());
    for (std::size_t i = 1; i < sent.size(); ++i) {
        EXPECT_GE(sent[i] - sent[i - 1], 900ms) << "greetings " << i - 1 << " and " << i;
    }
}

std::map<std::string, int> Count(const std::vector<std::string>& names) {
    std::map<std::string, int> counts;
    for (const std::string& name : names) {
        ++counts[name];
    }
    return counts;
}

// The names of the joins among the simulator's roster events from index `from` on.
std::vector<std::string> JoinedSince(const std::filesystem::path& simLog, std::size_t from) {
    const std::vector<std::string> events = SimRosterEvents(simLog);
    std::vector<std::string> names;
    for (std::size_t i = from; i < events.size(); ++i) {
        if (events[i].starts_with("join ")) {
            names.push_back(events[i].substr(events[i].find(' ', 5) + 1));
        }
    }
    return names;
}

// A churning simulator through the window's running timers for a minute. Every player stays at
// least one churn period, longer than a poll's, so every join is polled and must be greeted;
// nobody present at the login is.
TEST_F(GreetTest, EveryJoinOfAChurningServerIsGreeted) {
    sim::SimOptions options;
    options.ChurnSeconds = 6;
    options.LogFile = (dir / "sim.log").string();
    std::vector<std::string> present;
    for (int i = 0; i < 12; ++i) {
        present.push_back("Regular " + std::to_string(i));
    }
    OpenWith(present, false, options);
    Server().ClearConsoleReplies();
    const std::filesystem::path simLog = options.LogFile;
    const std::size_t atLogin = SimRosterEvents(simLog).size();
    Timer("Timer1").SetEnabled(true);
    Timer("Timer3").SetEnabled(true);
    QTest::qWait(60000);
    const auto owed = Count(JoinedSince(simLog, atLogin));
    auto greeted = [&] {
        std::vector<std::string> names;
        for (const std::string& text : Server().Announcements()) {
            names.push_back(LogField(text.substr(8, text.size() - 8 - 5)));  // ("Hello NAME !!")
        }
        return Count(names);
    };
    auto allOwedGreeted = [&] {
        const auto counts = greeted();
        return std::all_of(owed.begin(), owed.end(), [&](const auto& join) {
            return counts.contains(join.first) && counts.at(join.first) >= join.second;
        });
    };
    ASSERT_GE(owed.size(), 6u) << "the churn did not run";
    EXPECT_TRUE(QTest::qWaitFor(allOwedGreeted, 15000));
    const auto joined = Count(JoinedSince(simLog, atLogin));
    auto counts = greeted();
    for (const auto& [name, times] : counts) {
        EXPECT_LE(times, joined.contains(name) ? joined.at(name) : 0) << name;
    }
    for (const auto& [name, times] : owed) {
        EXPECT_GE(counts[name], times) << name;
    }
}

}  // namespace
}  // namespace tallyhawk
