// The greeting of new players through the window against the simulated server on loopback.
// Timer3 ticks by hand; the simulator keeps each announcement after "lo announce ".
#include <QTest>
#include <algorithm>

#include "SimFormFixture.h"

namespace tallyhawk {
namespace {

using sim::SimPlayer;

SimPlayer P(int number, std::string name) {
    return {number, std::move(name), 0, 0, 50, number % 2, "192.0.2.1:1"};
}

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
    // Logged in with an empty table first, then polled once with roster.
    TForm1& OpenWith(const std::vector<SimPlayer>& roster) {
        sim::SimOptions options;
        options.Players = 0;
        TForm1& f = OpenLoggedIn(options);
        EXPECT_TRUE(Timer("Timer3").Enabled());
        Timer("Timer3").SetEnabled(false);
        Server().SetConsoleReplyFor("sv finger", {""});  // ends each listing at once
        Poll(roster);
        return f;
    }
    void Poll(const std::vector<SimPlayer>& roster) {
        Server().SetRoster(roster);
        form->Timer1Timer();
    }
    // Runs one Timer3 tick and returns the period it left.
    int Tick() {
        form->Timer3Timer();
        return Timer("Timer3").Period();
    }
    std::vector<std::string> Announced() {
        SyncWithSim();
        return Server().Announcements();
    }
};

TEST_F(GreetTest, FirstCompareTickGreetsEveryNamedSlotOnce) {
    TForm1& f = OpenWith({P(2, "Ann"), P(4, "Bob"), P(9, "Cy"), P(11, "Dee")});
    Poll({P(2, "Ann"), P(4, "Bob")});  // slots 2 and 3 keep Cy and Dee
    ASSERT_EQ(Timer("Timer3").Period(), 4000);
    EXPECT_EQ(Tick(), 1);
    const auto all = Greetings({"Ann", "Bob", "Cy", "Dee"});
    EXPECT_EQ(Announced(), all);
    const auto commands = Commands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "lo announce (\"Hello Ann !!\")"), 1);
    EXPECT_EQ(Tick(), 3000);
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(Tick(), 3000);
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(Announced(), all);
    EXPECT_TRUE(f.State().Session.LoggedIn);
}

// After a roster shrinks, the player in slot 0 also still stands in his old slot 1.
TEST_F(GreetTest, ANumberInSeveralSlotsIsGreetedOnce) {
    OpenWith({P(2, "Ann"), P(4, "Bob"), P(9, "Cy")});
    Poll({P(4, "Bob")});
    ASSERT_EQ(form->State().Session.Players[0].Id, form->State().Session.Players[1].Id);
    Tick();
    EXPECT_EQ(Announced(), Greetings({"Bob", "Cy"}));
}

struct RosterChange {
    const char* name;
    std::vector<std::vector<SimPlayer>> rosters;  // one per snapshot-to-compare interval
    std::vector<std::string> greeted;
};

void PrintTo(const RosterChange& change, std::ostream* out) {
    *out << change.name;
}

class GreetChangeTest : public GreetTest, public testing::WithParamInterface<RosterChange> {};

// Ann 1 and Bob 2 are there and greeted; then each roster comes between a snapshot and a
// compare tick.
TEST_P(GreetChangeTest, OnlyNewNumbersAreGreetedOnce) {
    OpenWith({P(1, "Ann"), P(2, "Bob")});
    EXPECT_EQ(Tick(), 1);
    ASSERT_EQ(Announced(), Greetings({"Ann", "Bob"}));
    Server().ClearRecords();
    for (const auto& roster : GetParam().rosters) {
        EXPECT_EQ(Tick(), 3000);
        Poll(roster);
        EXPECT_EQ(Tick(), 1);
    }
    EXPECT_EQ(Announced(), Greetings(GetParam().greeted));
    Tick();
    Tick();
    EXPECT_EQ(Announced(), Greetings(GetParam().greeted));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GreetChangeTest,
    testing::Values(RosterChange{"Joiner", {{P(1, "Ann"), P(2, "Bob"), P(3, "Cy")}}, {"Cy"}},
                    RosterChange{"NumberReused", {{P(1, "Ann"), P(2, "Cy")}}, {}},
                    RosterChange{"NumberChanged", {{P(1, "Ann"), P(6, "Bob")}}, {"Bob"}},
                    RosterChange{"Leaver", {{P(2, "Bob")}}, {}},
                    RosterChange{"NumberBackAfterACycle",
                                 {{P(1, "Ann"), P(3, "Cy")}, {P(1, "Ann"), P(2, "Dee")}},
                                 {"Cy", "Dee"}}),
    [](const testing::TestParamInfo<RosterChange>& info) { return std::string(info.param.name); });

TEST_F(GreetTest, NamesThatCouldBreakTheCommandAreNeverSent) {
    TForm1& f = OpenWith({P(1, "Say \"hi\""), P(2, "Tab\tName"), P(3, " "), P(4, "Jos\xE9"),
                          P(5, ""), P(6, "Bell\x07"), P(7, "Ok Name"), P(8, "\x1F")});
    // A status reply cannot carry a backslash in a name.
    f.State().Session.Players[8] = {"9", "Back\\slash", "0", "0", "50", "IGI"};
    Tick();
    EXPECT_EQ(Announced(), Greetings({"Jos\xE9", "Ok Name"}));
    EXPECT_EQ(Cell("t", 1, 2), QString::fromLatin1("Jos\xE9"));
}

// A server's bytes are Windows-1252: each shows as its character, the five that code page leaves
// out as the control characters of the same value, and each goes back as it came.
TEST_F(GreetTest, ServerBytesShowAsWindows1252AndGoBackAsTheyCame) {
    std::string low;   // 0x80 to 0x9F
    std::string high;  // 0xA0 to 0xFF
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        (byte < 0xA0 ? low : high) += static_cast<char>(byte);
    }
    OpenWith({P(1, "\x8Aimon"), P(2, low), P(4, high)});
    Tick();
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
    TForm1& f = OpenWith({P(1, "Ann")});
    Tick();
    EXPECT_EQ(Tick(), 3000);  // the snapshot holds 1
    ASSERT_EQ(Announced(), Greetings({"Ann"}));
    auto& combo = Find<QComboBox>("combo");
    combo.lineEdit()->clear();
    QTest::keyClicks(combo.lineEdit(), "loc");
    ASSERT_FALSE(f.State().Session.LoggedIn);
    Server().ClearRecords();
    EXPECT_EQ(Tick(), 3000);
    Poll({P(1, "Ann"), P(2, "Bob")});
    EXPECT_EQ(Tick(), 3000);
    EXPECT_TRUE(Announced().empty());

    f.Button5Click();
    ASSERT_TRUE(f.State().Session.LoggedIn);
    EXPECT_TRUE(Timer("Timer3").Enabled());
    Timer("Timer3").SetEnabled(false);
    EXPECT_EQ(Tick(), 1);  // compares with the old server's snapshot
    EXPECT_EQ(Announced(), Greetings({"Bob"}));
}

TEST_F(GreetTest, CheckBox2StartsAndStopsTheGreeting) {
    OpenWith({P(1, "Ann")});
    Timer("Timer3").SetEnabled(true);  // as the login left it
    auto& box = Find<QCheckBox>("CheckBox2");
    const QPoint indicator(4, box.height() / 2);
    QTest::mouseClick(&box, Qt::LeftButton, {}, indicator);
    ASSERT_FALSE(box.isChecked());
    EXPECT_FALSE(Timer("Timer3").Enabled());
    EXPECT_EQ(Tick(), 4000);
    EXPECT_TRUE(Announced().empty());

    QTest::mouseClick(&box, Qt::LeftButton, {}, indicator);
    ASSERT_TRUE(box.isChecked());
    EXPECT_TRUE(Timer("Timer3").Enabled());
    Timer("Timer3").SetEnabled(false);
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(Announced(), Greetings({"Ann"}));
}

}  // namespace
}  // namespace tallyhawk
