// Replies that came too late or twice, through the window against the simulated server: each
// request takes its own reply.
#include <QTest>
#include <chrono>

#include "SimFormFixture.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;

// A status reply later than its receive's time-out, then every reply twice: the login takes
// its own reply, and its second copy never reaches the tables.
TEST_F(SimFormTest, LateAndDoubledRepliesNeitherFailTheLoginNorBlankTheTables) {
    sim::SimOptions options;
    options.Password = "rcon-pass";
    TForm1& f = OpenOnSim(options);
    f.Timer1Timer();
    const QString firstName = Cell("t", 1, 1);
    ASSERT_FALSE(firstName.isEmpty());
    Find<QLineEdit>("Edit6").setText("rcon-pass");
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        Server().SetReplyDelay(800ms);
        f.Timer1Timer();  // nothing within 700 ms
        QTest::qWait(250);
        Server().SetReplyDelay(0ms);
        Server().SetDoubleReplies(true);
        f.State().Shown().LoggedIn = false;
        f.Clear(Control::Memo2);
        QTest::mouseClick(&Find<QPushButton>("Button5"), Qt::LeftButton);
        Timer("Timer3").SetEnabled(false);
        EXPECT_TRUE(f.State().Shown().LoggedIn);
        EXPECT_EQ(MemoLines("Memo2"), QStringList{"Logged In|"});
        QTest::qWait(100);  // the login reply's second copy is in before the next poll, as in
                            // any real session, where polls are three seconds apart
        f.Timer1Timer();
        EXPECT_EQ(Cell("t", 1, 1), firstName);
        EXPECT_EQ(MemoLines("Memo1").first(), "Info of server :");
        EXPECT_EQ(f.State().Shown().FailCount, 0);
        Server().SetDoubleReplies(false);
    }
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// Greetings are sent without reading a reply; what the server answers to them is not the
// next poll's status.
TEST_F(SimFormTest, RepliesToGreetingsDoNotReachTheNextPoll) {
    sim::SimOptions options;
    options.Password = "rcon-pass";
    TForm1& f = OpenOnSim(options);
    f.Timer1Timer();
    const QStringList info = MemoLines("Memo1");
    Find<QLineEdit>("Edit6").setText("rcon-pass");
    Find<QCheckBox>("GreetPresentBox").setChecked(true);  // those on are greeted too
    f.Button5Click();
    Timer("Timer3").SetEnabled(false);
    for (const sim::SimPlayer& player : Server().Players()) {
        Server().SetConsoleReplyFor("lo announce (\"Hello " + player.Name + " !!\")",
                                    {std::string(40, 'a'), std::string(40, 'b')});
    }
    f.Timer3Timer();  // greets the first player on
    QTest::qWait(100);
    ASSERT_FALSE(Server().Announcements().empty());
    f.State().Shown().LoggedIn = false;  // no address refresh: the status receive alone
    f.Timer1Timer();
    EXPECT_EQ(MemoLines("Memo1"), info);
    EXPECT_EQ(f.State().Shown().FailCount, 0);
}

}  // namespace
}  // namespace tallyhawk
