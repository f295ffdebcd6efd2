// Login, single commands and the address refresh through the window against the simulated
// server on loopback.
#include <QTest>
#include <map>
#include <string_view>

#include "SimFormFixture.h"
#include "app/Bytes.h"
#include "support/StatusReplyBuilder.h"
#include "tools/sim/ConsoleCommands.h"
#include "tools/sim/ConsoleFrame.h"

namespace tallyhawk {
namespace {

using sim::ConsoleRecord;
using sim::FrameConsoleLine;
using sim::SimPlayer;

// The wrong password in AWrongPasswordAfterALoginIsRefused begins with this one, so a comparison
// of the beginning alone would be noticed there. Keep the two in step when changing it.
constexpr const char* kPassword = "Op3n-Sesame";

// Disabled until the first accepted login, except Memo3, which is enabled from the start.
constexpr const char* kConsoleControls[] = {"Edit7",   "Memo3",  "Edit9",  "CheckBox1", "CheckBox2",
                                            "Button8", "Label7", "Label8", "Button6"};

sim::SimOptions WithPassword() {
    sim::SimOptions options;
    options.Password = kPassword;
    return options;
}

QStringList AsList(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines) {
        list << ToQ(line);
    }
    return list;
}

// Sends a real mouse click, which a disabled button ignores; calling a handler such as
// Button6Click directly skips that check.
void Click(QWidget& widget) {
    QTest::mouseClick(&widget, Qt::LeftButton);
}

class LoginReplyTest : public SimFormTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(LoginReplyTest, OnlyASixtyFiveByteReplyLogsIn) {
    TForm1& f = OpenOnSim(WithPassword());
    f.Timer1Timer();
    Server().SetLoginReplyLength(GetParam());
    Find<QCheckBox>("CheckBox2").setChecked(false);
    Find<QLineEdit>("Edit6").setText(kPassword);
    Click(Find<QPushButton>("Button5"));

    const bool accepted = GetParam() == 65;
    EXPECT_EQ(f.State().Shown().LoggedIn, accepted);
    EXPECT_EQ(MemoLines("Memo2"),
              QStringList{accepted ? "Logged In|" : "Enter Correct Rcon Passd."});
    for (const char* name : kConsoleControls) {
        EXPECT_EQ(Find<QWidget>(name).isEnabled(), accepted || std::string_view(name) == "Memo3")
            << name;
    }
    EXPECT_EQ(Timer("Timer3").Enabled(), accepted);
    EXPECT_EQ(Timer("Timer3").Period(), 1000);
    EXPECT_FALSE(Timer("Timer2").Enabled());
    EXPECT_EQ(Timer("Timer2").Period(), 30000);
    EXPECT_TRUE(Find<QCheckBox>("CheckBox1").isChecked());
    EXPECT_FALSE(Find<QCheckBox>("CheckBox2").isChecked());
    EXPECT_EQ(Find<QLineEdit>("Edit6").text(), kPassword);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    const auto records = Server().ConsoleRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].What, ConsoleRecord::Kind::LoginAccepted);
}

INSTANTIATE_TEST_SUITE_P(ReplyBytes, LoginReplyTest, testing::Values(64u, 65u, 66u));

TEST_F(SimFormTest, LoginWithAnEmptyPasswordSendsTheSlashAlone) {
    TForm1& f = OpenOnSim(WithPassword());
    f.Timer1Timer();
    Find<QLineEdit>("Edit6").clear();
    f.Button5Click();
    const auto records = Server().ConsoleRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].What, ConsoleRecord::Kind::Refused);
    EXPECT_EQ(records[0].Text, "");
    EXPECT_FALSE(f.State().Shown().LoggedIn);
    EXPECT_EQ(MemoLines("Memo2"), QStringList{"Enter Correct Rcon Passd."});
}

// Once logged in, a mistyped password of 20 characters came back as a 65-byte echo and
// logged the window in again.
TEST_F(SimFormTest, AWrongPasswordAfterALoginIsRefused) {
    TForm1& f = OpenLoggedIn(WithPassword());
    Find<QLineEdit>("Edit6").setText("Op3n-Sesame-and-more");
    ASSERT_EQ(Find<QLineEdit>("Edit6").text().size(), 20);
    Click(Find<QPushButton>("Button5"));
    EXPECT_EQ(MemoLines("Memo2"), QStringList({"Logged In|", "Enter Correct Rcon Passd."}));
    EXPECT_TRUE(f.State().Shown().LoggedIn) << "a failed attempt leaves the window's flag";
    const auto records = Server().ConsoleRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].What, ConsoleRecord::Kind::Refused);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(SimFormTest, ThePasswordIsNeverShownNorLogged) {
    sim::SimOptions options = WithPassword();
    options.LogFile = (dir / "sim.log").string();
    TForm1& f = OpenOnSim(options);
    f.Timer1Timer();
    Find<QLineEdit>("Edit6").setText(kPassword);
    Click(Find<QPushButton>("Button5"));
    Find<QLineEdit>("Edit7").setText("help");
    Click(Find<QPushButton>("Button6"));
    f.Timer1Timer();
    Server().ClosePort();
    Click(Find<QPushButton>("Button5"));  // fails in the receive: an error report
    ASSERT_EQ(dialogs.errors.size(), 1);

    // The log-in, a command, two polls and a failed login have all run by now, so the memos, the
    // messages and the error report are searched after each had its chance to show the password.
    for (const char* memo : {"Memo1", "Memo2"}) {
        EXPECT_FALSE(MemoLines(memo).join('\n').contains(kPassword)) << memo;
    }
    EXPECT_EQ(MemoLines("Memo2").first(), "Logged In|");
    EXPECT_FALSE(MemoLines("Memo2").join('\n').contains("Welcome"));  // the reply is not shown
    EXPECT_FALSE((dialogs.messages + dialogs.errors).join('\n').contains(kPassword));
    sim.reset();  // closes the log
    const std::string log = ReadRawBytes(dir / "sim.log");
    // Finding "accepted" proves that the login reached the log. Without it, an empty or unread
    // file would pass the search for the password below.
    EXPECT_NE(log.find("accepted"), std::string::npos);
    EXPECT_EQ(log.find(kPassword), std::string::npos);
}

// The window itself stops an empty Edit7 with a message. An empty line inside Memo3 is sent by the
// repetition all the same.
TEST_F(SimFormTest, AnEmptyCommandIsAskedForAndNotSent) {
    OpenLoggedIn();
    Find<QLineEdit>("Edit7").clear();
    Click(Find<QPushButton>("Button6"));
    EXPECT_EQ(dialogs.messages, QStringList{"Enter Command!"});
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(MemoLines("Memo2"), QStringList{"Logged In|"});
}

TEST_F(SimFormTest, EachReplyDatagramShowsTheTextBetweenHeadAndTail) {
    TForm1& f = OpenLoggedIn();
    const std::string head = "0123456789ABCDEFGHIJKLMN";
    Server().SetConsoleReply(std::vector<std::string>{
        FrameConsoleLine("first"), head + "ab" + "wxyz", head + "wxyz", "abc",
        FrameConsoleLine("last"), ""});  // the empty datagram ends the replies
    Find<QLineEdit>("Edit7").setText("sv status");
    Click(Find<QPushButton>("Button6"));
    EXPECT_EQ(MemoLines("Memo2"), QStringList({"Logged In|", "first", "ab", "", "", "last"}));
    EXPECT_EQ(Commands(), std::vector<std::string>{"sv status"});

    // Without an empty datagram the replies end with the receive time-out.
    Server().ClearConsoleReplies();
    f.Clear(Control::Memo2);
    Find<QLineEdit>("Edit7").setText("help");
    f.Button6Click();
    EXPECT_EQ(MemoLines("Memo2"), AsList(sim::RunConsoleCommand("help", {})));

    Click(Find<QPushButton>("Button7"));
    EXPECT_EQ(Find<QPlainTextEdit>("Memo2").toPlainText(), "");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SimFormTest, ConsoleFailuresReachTheErrorReport) {
    TForm1& f = OpenLoggedIn();
    Server().ClosePort();
    Find<QLineEdit>("Edit7").setText("help");
    Click(Find<QPushButton>("Button6"));
    EXPECT_EQ(dialogs.errors.size(), 1);
    Click(Find<QPushButton>("Button5"));
    EXPECT_EQ(dialogs.errors.size(), 2);
    EXPECT_EQ(MemoLines("Memo2"), QStringList{"Logged In|"});
    EXPECT_TRUE(f.State().Shown().LoggedIn);
}

// A command that went out leaves the box empty for the next, and Up brings it back; one that
// failed stays to be tried again.
TEST_F(SimFormTest, TheCommandBoxEmptiesOnlyAfterASendThatWentOut) {
    OpenLoggedIn();
    auto& edit = Find<QLineEdit>("Edit7");
    QTest::keyClicks(&edit, "sv status");
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.text(), "");
    QTest::keyClicks(&edit, "help");
    Click(Find<QPushButton>("Button6"));
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(Commands(), (std::vector<std::string>{"sv status", "help"}));
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "help");
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "sv status");

    edit.setText(QStringLiteral("say \u670d"));  // refused: the code page cannot carry it
    Click(Find<QPushButton>("Button6"));
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(edit.text(), QStringLiteral("say \u670d"));
    Server().ClosePort();
    edit.setText("sv listmaps");
    Click(Find<QPushButton>("Button6"));
    ASSERT_EQ(dialogs.errors.size(), 2);
    EXPECT_EQ(edit.text(), "sv listmaps");
}

// The address line that the simulator lists for a player, without its last character.
std::string ListedAddress(const SimPlayer& player) {
    // Index 0 of the listing is its heading and index 1 the line of the single player. The window
    // drops the last character of a line when storing it, so the expected value must drop it too.
    const std::string line = sim::FingerListing({player}).at(1);
    return line.substr(0, line.size() - 1);
}

// The sixth value chooses the table: 0 puts a player into t and 1 into t2. Ann and Cid thus fill
// rows 1 and 2 of t and Bob row 1 of t2, which is why Cid's address is looked for in row 2 of t.
// The tests rely on these positions.
std::vector<SimPlayer> Roster() {
    return {{3, "Ann", 1, 0, 40, 0, "192.0.2.3:2001"},
            {12, "Bob", 2, 1, 41, 1, "198.51.100.12:2002"},
            {40, "Cid", 3, 2, 42, 0, "203.0.113.40:2003"}};
}

TEST_F(SimFormTest, EachPollWhileLoggedInFillsTheIpColumnFromTheListing) {
    TForm1& f = OpenLoggedIn();
    Server().SetRoster(Roster());
    f.Timer1Timer();
    EXPECT_EQ(Commands(), std::vector<std::string>{"sv finger"});
    std::map<std::string, std::string> expected;
    for (const SimPlayer& player : Roster()) {
        expected[std::to_string(player.Number)] = ListedAddress(player);
        EXPECT_EQ(f.State().Shown().Addresses[player.Number], ListedAddress(player));
    }
    int shown = 0;
    for (const char* grid : {"t", "t2"}) {
        for (int row = 1; row <= 29; ++row) {
            const std::string id = Cell(grid, 0, row).toStdString();
            EXPECT_EQ(Cell(grid, 6, row).toStdString(), id.empty() ? "" : expected.at(id))
                << grid << row;
            shown += id.empty() ? 0 : 1;
        }
    }
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(Cell("t", 6, 2), QString::fromStdString(ListedAddress(Roster()[2])));
}

// The lines are given without their frame, which the test adds. The map holds the address entries
// expected afterwards, by player number; entries not named in it must be empty.
struct ListingCase {
    const char* name;
    std::vector<std::string> lines;
    std::map<int, std::string> stored;
};

// GoogleTest calls this to print the parameter, so a failure names the case instead of dumping its
// bytes.
void PrintTo(const ListingCase& listing, std::ostream* out) {
    *out << listing.name;
}

class ListingTest : public SimFormTest, public testing::WithParamInterface<ListingCase> {};

// Players 1 and 5 play IGI, 3 Conspiracy; empty rows hold an old text.
TEST_P(ListingTest, OnlyOddLinesBeforeTheLastAreStored) {
    TForm1& f = OpenLoggedIn();
    Server().SetRoster({{1, "One", 0, 0, 50, 0, "192.0.2.1:1"},
                        {3, "Three", 0, 0, 50, 1, "192.0.2.3:3"},
                        {5, "Five", 0, 0, 50, 0, "192.0.2.5:5"}});
    std::vector<std::string> datagrams;
    for (const std::string& line : GetParam().lines) {
        datagrams.push_back(FrameConsoleLine(line));
    }
    datagrams.push_back("");
    Server().SetConsoleReplyFor("sv finger", datagrams);
    f.Timer1Timer();
    // Left from an earlier listing, to be replaced or emptied.
    f.State().Shown().Addresses.fill("stale");
    f.SetCell(Control::t, kIpColumn, 1, "stale");
    f.SetCell(Control::t, kIpColumn, 2, "stale");
    f.SetCell(Control::t2, kIpColumn, 1, "stale");
    f.SetCell(Control::t, kIpColumn, 3, "old");
    f.SetCell(Control::t2, kIpColumn, 2, "old");
    f.Timer1Timer();

    const auto& stored = GetParam().stored;
    for (int n = 0; n < kAddressSlots; ++n) {
        EXPECT_EQ(f.State().Shown().Addresses[n], stored.contains(n) ? stored.at(n) : "") << n;
    }
    auto address = [&](int n) {
        return QString::fromStdString(stored.contains(n) ? stored.at(n) : "");
    };
    EXPECT_EQ(Cell("t", 6, 1), address(1));
    EXPECT_EQ(Cell("t", 6, 2), address(5));
    EXPECT_EQ(Cell("t2", 6, 1), address(3));
    const QString emptyRow = stored.empty() ? "old" : "";
    EXPECT_EQ(Cell("t", 6, 3), emptyRow);
    EXPECT_EQ(Cell("t2", 6, 2), emptyRow);
}

// Lines count from 0, and the last is never stored. FourLines keeps index 1 but loses "#05 a5 " at
// index 3, its last line; with "end" behind it in FiveLines, index 3 is stored as well. Player 3's
// line at index 2 is even and skipped. NumberPositions shows that the number follows the first
// character, be it "#", a blank or "x", and that the dropped last character may be anything.
INSTANTIATE_TEST_SUITE_P(
    Listings, ListingTest,
    testing::Values(ListingCase{"TwoLines", {"head", "#01 a1 "}, {}},
                    ListingCase{
                        "FourLines", {"head", "#01 a1 ", "#03 a3 ", "#05 a5 "}, {{1, "#01 a1"}}},
                    ListingCase{"FiveLines",
                                {"head", "#01 a1 ", "#03 a3 ", "#05 a5 ", "end"},
                                {{1, "#01 a1"}, {5, "#05 a5"}}},
                    ListingCase{"EmptyOddLines", {"head", "", "#03 a3 ", "", "end"}, {}},
                    ListingCase{"NumberPositions",
                                {"h", "#05x", "d", " 3?", "d", "x1 ", "end"},
                                {{5, "#05"}, {3, " 3"}, {1, "x1"}}}),
    [](const testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.name); });

// Entries exist for 0 to 99 only: another number from the listing or the table is not used.
TEST_F(SimFormTest, PlayerNumbersOutsideTheEntriesWriteAndReadNothing) {
    TForm1& f = OpenLoggedIn();
    StatusReplyBuilder reply;
    reply.Players = {{"1", "One", "0", "0", "50", "0"}, {"-3", "Minus", "0", "0", "50", "0"}};
    Server().SetStatusOverride(reply.Build());
    Server().SetConsoleReplyFor(
        "sv finger", {FrameConsoleLine("head"), FrameConsoleLine("#-3 bad "), FrameConsoleLine("d"),
                      FrameConsoleLine("#01 good "), FrameConsoleLine("end"), ""});
    f.Timer1Timer();
    ASSERT_EQ(Cell("t", 0, 2), "-3");
    EXPECT_EQ(f.State().Shown().Addresses[1], "#01 good");
    for (int n = 2; n < kAddressSlots; ++n) {
        EXPECT_EQ(f.State().Shown().Addresses[n], "") << n;
    }
    EXPECT_EQ(Cell("t", 6, 1), "#01 good");
    EXPECT_EQ(Cell("t", 6, 2), "");

    // With nothing stored, a row of a listed number is emptied and the other one left alone.
    f.SetCell(Control::t, kIpColumn, 2, "kept");
    Server().SetConsoleReplyFor("sv finger",
                                {FrameConsoleLine("head"), FrameConsoleLine("#01 x "), ""});
    f.Timer1Timer();
    EXPECT_EQ(Cell("t", 6, 1), "");
    EXPECT_EQ(Cell("t", 6, 2), "kept");
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_EQ(MemoLines("Memo1").size(), 11);
}

// A failed refresh counts as a failed poll, numbered (0) since the reply reset the count.
TEST_F(SimFormTest, AFailedRefreshKeepsTheAddressesAndNeverPauses) {
    TForm1& f = OpenLoggedIn();
    Server().SetRoster(Roster());
    f.Timer1Timer();
    const auto addresses = f.State().Shown().Addresses;
    const QString shown = Cell("t", 6, 1);
    ASSERT_FALSE(shown.isEmpty());
    Server().SetConsoleReplyFor("sv finger", {std::string(9000, 'x')});  // a receive error
    Timer("Timer1").SetEnabled(true);
    for (int i = 0; i < 8; ++i) {
        f.Timer1Timer();
        ASSERT_EQ(MemoLines("Memo1").last(), "Wait..............................(0)");
        ASSERT_EQ(MemoLines("Memo1").size(), 12);
    }
    EXPECT_TRUE(Timer("Timer1").Enabled());
    EXPECT_EQ(f.State().Shown().Addresses, addresses);
    EXPECT_EQ(Cell("t", 6, 1), shown);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    Timer("Timer1").SetEnabled(false);
}

// Each entry has its console: the other entry of the same simulator sends from a port of its
// own, which the server never let in, so a command typed there is refused and the addresses
// stop; back on the first entry its login still holds.
TEST_F(SimFormTest, AfterAChangeOfServerTheNewConsoleIsNotLoggedIn) {
    TForm1& f = OpenLoggedIn();
    Server().SetRoster(Roster());
    f.Timer1Timer();
    const QString address = Cell("t", 6, 1);
    ASSERT_FALSE(address.isEmpty());

    auto& combo = Find<QComboBox>("combo");
    combo.lineEdit()->clear();
    QTest::keyClicks(combo.lineEdit(), "loc");
    ASSERT_EQ(combo.currentIndex(), 1);
    EXPECT_FALSE(f.State().Shown().LoggedIn);
    EXPECT_FALSE(Find<QPushButton>("Button6").isEnabled());
    Server().SetRoster({{3, "Ann", 1, 0, 40, 0, "192.0.2.99:9"}});
    Server().ClearRecords();
    f.Timer1Timer();
    EXPECT_EQ(Cell("t", 1, 1), "Ann");
    EXPECT_EQ(Cell("t", 6, 1), address);
    EXPECT_TRUE(Commands().empty());

    Find<QLineEdit>("Edit7").setText("help");
    f.Button6Click();
    EXPECT_TRUE(Commands().empty());
    ASSERT_EQ(Server().ConsoleRecords().size(), 1u);
    EXPECT_EQ(Server().ConsoleRecords()[0].What, sim::ConsoleRecord::Kind::Refused);

    PickServer(0);
    EXPECT_TRUE(f.State().Shown().LoggedIn);
    EXPECT_TRUE(Find<QPushButton>("Button6").isEnabled());
    f.Clear(Control::Memo2);
    Find<QLineEdit>("Edit7").setText("help");
    Click(Find<QPushButton>("Button6"));
    EXPECT_EQ(Commands(), std::vector<std::string>{"help"});
    EXPECT_EQ(MemoLines("Memo2"), AsList(sim::RunConsoleCommand("help", {})));
}

}  // namespace
}  // namespace tallyhawk
