// Each server of the list has its own console: the window against three simulators on
// loopback, each with its own password, switched between as the admin does from the selector.
#include <QTest>
#include <algorithm>
#include <array>

#include "FormFixture.h"
#include "program/ConsoleDesk.h"
#include "support/SimFixture.h"

namespace tallyhawk {
namespace {

constexpr std::array<const char*, 3> kNames = {"Alpha", "Bravo", "Charlie"};
constexpr std::array<const char*, 3> kPasswords = {"alpha-pass", "bravo-pass", "charlie-pass"};

class ServerSwitchTest : public FormTest {
  protected:
    TForm1& OpenOnThree() {
        std::string list;
        for (std::size_t i = 0; i < sims.size(); ++i) {
            sim::SimOptions options;
            options.Password = kPasswords[i];
            sims[i] = std::make_unique<SimFixture>(options);
            list += std::string(kNames[i]) + "\r\n127.0.0.1\r\n" + std::to_string(sims[i]->Port()) +
                    "\r\n";
        }
        WriteRawBytes(ConfigFile(), list);
        return Open();
    }

    sim::SimServer& Sim(int i) { return sims[i]->Server(); }

    // What simulator i took from a logged-in sender, without the "/".
    // What the admin's console sent: the listing a logged-in server gets behind the shown one
    // is the program's own.
    std::vector<std::string> Commands(int i) {
        std::vector<std::string> texts;
        for (const sim::ConsoleRecord& record : Sim(i).ConsoleRecords()) {
            if (record.What == sim::ConsoleRecord::Kind::Command && record.Text != "sv finger") {
                texts.push_back(record.Text);
            }
        }
        return texts;
    }

    void LogInTo(int i) {
        PickServer(i);
        Find<QLineEdit>("Edit6").setText(QString::fromLatin1(kPasswords[i]));
        form->Button5Click();
        ASSERT_TRUE(form->State().Shown().LoggedIn);
    }

    std::array<std::unique_ptr<SimFixture>, 3> sims;
};

// The password box follows the server: typed once per server, it is there again on the next
// visit, and each login goes at once to the server chosen, from that server's own port.
TEST_F(ServerSwitchTest, ALoginRightAfterASwitchGoesToTheServerChosen) {
    TForm1& f = OpenOnThree();
    const int order[20] = {1, 2, 0, 2, 1, 1, 0, 2, 0, 1, 2, 2, 1, 0, 0, 2, 1, 0, 1, 2};
    std::array<int, 3> visits{};
    std::array<bool, 3> typed{};
    for (const int i : order) {
        PickServer(i);
        ASSERT_EQ(f.State().ShownIndex(), i);
        auto& password = Find<QLineEdit>("Edit6");
        EXPECT_EQ(password.text(), typed[i] ? kPasswords[i] : "") << kNames[i];
        if (!typed[i]) {
            password.setText(QString::fromLatin1(kPasswords[i]));
            typed[i] = true;
        }
        f.Button5Click();
        EXPECT_TRUE(f.State().Shown().LoggedIn) << kNames[i];
        ++visits[i];
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kNames[i]);
        const auto records = Sim(i).ConsoleRecords();
        EXPECT_EQ(records.size(), static_cast<std::size_t>(visits[i]));
        for (const sim::ConsoleRecord& record : records) {
            EXPECT_EQ(record.What, sim::ConsoleRecord::Kind::LoginAccepted) << record.Text;
            EXPECT_EQ(record.From.port, f.State().SessionAt(i).u.LocalPort());
        }
    }
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// Repeating on Alpha, the admin picks Bravo: nothing of Alpha's block goes anywhere while Bravo
// is shown, however long the repetition's period; Alpha's console box tells of the pause, and
// coming back asks, naming Alpha, whether to go on.
TEST_F(ServerSwitchTest, TheRepetitionPausesAwayAndIsOfferedBack) {
    TForm1& f = OpenOnThree();
    LogInTo(0);
    Find<QPlainTextEdit>("Memo3").setPlainText("say from-alpha");
    Find<QLineEdit>("Edit9").setText("1");
    f.Button8Click();
    f.Timer2Timer();
    ASSERT_EQ(Commands(0), std::vector<std::string>{"say from-alpha"});

    LogInTo(1);
    EXPECT_FALSE(Timer("Timer2").Enabled());
    const auto& away = f.State().SessionAt(0).ConsoleLines;
    EXPECT_NE(std::find(away.begin(), away.end(), kRepeatPausedLine), away.end());
    QTest::qWait(2500);  // over two of Alpha's periods
    EXPECT_TRUE(Commands(1).empty());
    EXPECT_EQ(Commands(0).size(), 1u);
    EXPECT_TRUE(dialogs.questions.isEmpty());

    PickServer(0);
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions[0].contains("Alpha")) << dialogs.questions[0].toStdString();
    EXPECT_TRUE(Timer("Timer2").Enabled());
    EXPECT_EQ(Timer("Timer2").Period(), 1000);
    EXPECT_TRUE(MemoLines("Memo2").contains(kRepeatPausedLine));
    EXPECT_EQ(Find<QPlainTextEdit>("Memo3").toPlainText(), "say from-alpha");
    f.Timer2Timer();
    EXPECT_EQ(Commands(0), (std::vector<std::string>{"say from-alpha", "say from-alpha"}));

    // Declined, it stays off until the check box starts it again.
    PickServer(2);
    dialogs.answerYes = false;
    PickServer(0);
    EXPECT_EQ(dialogs.questions.size(), 2);
    EXPECT_FALSE(Timer("Timer2").Enabled());
    EXPECT_FALSE(Find<QCheckBox>("CheckBox1").isChecked());
    EXPECT_TRUE(Commands(1).empty());
    EXPECT_TRUE(Commands(2).empty());
}

}  // namespace
}  // namespace tallyhawk
