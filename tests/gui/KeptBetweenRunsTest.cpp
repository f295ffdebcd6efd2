// What the window keeps between runs: the selected server, the repeated block, its interval and
// the console commands sent, through a close and a new start over the same files; never the
// password, and never a repetition or a greeting switched on by a start.
#include <QElapsedTimer>
#include <QSettings>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "SimFormFixture.h"
#include "app/NotificationSwitch.h"
#include "app/Settings.h"

namespace tallyhawk {
namespace {

constexpr const char* kPassword = "rcon-pass";
// The first poll comes 10 ms after the start; the next ones every 3 s.
constexpr qint64 kFirstPollMs = 2000;

sim::SimOptions WithPassword() {
    sim::SimOptions options;
    options.Password = kPassword;
    return options;
}

// Memo3's lines as the user typed them: no-break spaces and line breaks inside a line kept.
QStringList Blocks(const QPlainTextEdit& box) {
    QStringList blocks;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        blocks << block.text();
    }
    return blocks;
}

std::string Entry(const std::string& name, const SimFixture& server) {
    return name + "\r\n127.0.0.1\r\n" + std::to_string(server.Port()) + "\r\n";
}

class KeptBetweenRunsTest : public SimFormTest {
  protected:
    // Two simulators, listed as Alpha and Bravo.
    void ListTwoServers() {
        sim = std::make_unique<SimFixture>();
        second = std::make_unique<SimFixture>();
        WriteRawBytes(ConfigFile(), Entry("Alpha", *sim) + Entry("Bravo", *second));
    }

    // Closed as the user closes it, then started again over the same files and settings.
    TForm1& Restart(bool stopPolling = true) {
        form->close();
        form.reset();
        return Open(stopPolling);
    }

    void LogIn() {
        form->Timer1Timer();
        Find<QLineEdit>("Edit6").setText(kPassword);
        form->Button5Click();
        ASSERT_TRUE(form->State().Shown().LoggedIn);
    }

    void Send(const QString& command) {
        Find<QLineEdit>("Edit7").setText(command);
        form->Button6Click();
    }

    std::filesystem::path SettingsFile() const {
        return settingsDir / "Tallyhawk" / "Tallyhawk.conf";
    }

    std::unique_ptr<SimFixture> second;
};

TEST_F(KeptBetweenRunsTest, TheChosenServerIsPolledAtTheNextStart) {
    ListTwoServers();
    Open();
    PickServer(1);
    Restart();
    PickServer(0);  // changed again: the last choice counts
    PickServer(1);

    Restart(false);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(Find<QComboBox>("combo").currentIndex(), 1);
    EXPECT_EQ(Find<QComboBox>("combo").currentText(), "Bravo");
    EXPECT_EQ(Find<QLineEdit>("Edit1").text(), "127.0.0.1");
    EXPECT_EQ(Find<QLineEdit>("Edit2").text(), QString::number(second->Port()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->Server().StatusQueries() > 0; }, 5000));
    EXPECT_LT(clock.elapsed(), kFirstPollMs);
    EXPECT_EQ(sim->Server().StatusQueries(), 0u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !MemoLines("Memo1").join("").isEmpty(); }, 2000));
    EXPECT_TRUE(MemoLines("Memo1").contains(
        QString::fromStdString("Port: " + std::to_string(second->Port()))))
        << MemoLines("Memo1").join('|').toStdString();
}

TEST_F(KeptBetweenRunsTest, AnEntryGoneOrChangedGivesTheFirstAndAMovedOneIsFound) {
    ListTwoServers();
    const std::string alpha = Entry("Alpha", *sim);
    const std::string bravo = Entry("Bravo", *second);
    const std::string port = std::to_string(second->Port());
    struct Case {
        const char* what;
        std::string list;
        int selected;
    };
    const Case cases[] = {
        {"removed", alpha + Entry("Charlie", *second), 0},
        {"port changed", alpha + "Bravo\r\n127.0.0.1\r\n1" + port + "\r\n", 0},
        {"host changed", alpha + "Bravo\r\nlocalhost\r\n" + port + "\r\n", 0},
        {"renamed", alpha + Entry("bravo", *second), 0},
        {"moved", alpha + Entry("Charlie", *second) + bravo, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRawBytes(ConfigFile(), alpha + bravo);
        Open();
        PickServer(1);
        form->close();
        form.reset();
        WriteRawBytes(ConfigFile(), c.list);
        Open();
        EXPECT_EQ(Find<QComboBox>("combo").currentIndex(), c.selected);
        EXPECT_EQ(Find<QLineEdit>("Edit2").text(),
                  QString::number(c.selected == 0 ? sim->Port() : second->Port()));
        form.reset();
    }
}

TEST_F(KeptBetweenRunsTest, RepeatedBlockIntervalAndCommandsComeBackSwitchedOff) {
    // Exactly as typed: a no-break space, a line break inside a line (Shift+Enter), a comma, an
    // accent of the code page, a blank at the end.
    const QStringList block = {QString::fromUtf8("say caf\u00e9\u00a0ok"),
                               QString::fromUtf8("lo announce 1\u2028two"), "help "};
    const QStringList commands = {"say a, b", "help", "sv finger "};
    OpenOnSim(WithPassword());
    LogIn();
    Find<QPlainTextEdit>("Memo3").setPlainText(block.join('\n'));
    Find<QLineEdit>("Edit9").setText("7");
    form->Button8Click();  // applied: the repetition runs
    for (const QString& command : commands) {
        Send(command);
    }
    ASSERT_TRUE(Timer("Timer2").Enabled());
    ASSERT_TRUE(Timer("Timer3").Enabled());

    Restart();
    EXPECT_EQ(Blocks(Find<QPlainTextEdit>("Memo3")), block);
    EXPECT_EQ(Find<QLineEdit>("Edit9").text(), "7");
    EXPECT_EQ(Timer("Timer2").Period(), 7000);
    EXPECT_FALSE(Timer("Timer2").Enabled());
    EXPECT_FALSE(Timer("Timer3").Enabled());
    LogIn();
    EXPECT_FALSE(Timer("Timer2").Enabled());  // the check box starts it, as before
    auto& edit = Find<QLineEdit>("Edit7");
    edit.setText("draft");
    QStringList walked;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(&edit, Qt::Key_Up);
        walked << edit.text();
    }
    EXPECT_EQ(walked, (QStringList{"sv finger ", "help", "say a, b", "say a, b"}));
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.text(), "help");
}

TEST_F(KeptBetweenRunsTest, TheNewestHundredCommandsAreKept) {
    QStringList earlier;
    for (int i = 0; i < 120; ++i) {
        earlier << QStringLiteral("say %1").arg(i);
    }
    settings::kSentCommands.Write(earlier);
    OpenOnSim(WithPassword());
    LogIn();
    auto& edit = Find<QLineEdit>("Edit7");
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "say 119");
    for (int i = 0; i < 120; ++i) {
        QTest::keyClick(&edit, Qt::Key_Up);
    }
    EXPECT_EQ(edit.text(), "say 20");  // the oldest of the hundred restored
    Send("sv finger");
    const QStringList kept = settings::kSentCommands.Read();
    ASSERT_EQ(kept.size(), 100);
    EXPECT_EQ(kept.first(), "say 21");
    EXPECT_EQ(kept.last(), "sv finger");
}

TEST_F(KeptBetweenRunsTest, TheSettingsNeverHoldThePassword) {
    OpenLoggedIn(WithPassword());
    Send("sv finger");
    Send(QStringLiteral("say the password is %1").arg(kPassword));
    Send(kPassword);
    PickServer(1);  // not logged in there: what is sent may be a password for it
    Send("not-kept");
    Find<QPlainTextEdit>("Memo3").setPlainText("help");
    Find<QLineEdit>("Edit9").setText("9");
    Find<QCheckBox>("NotificationSwitch").click();
    form->close();
    form.reset();

    const std::string saved = ReadRawBytes(SettingsFile());
    EXPECT_EQ(saved.find(kPassword), std::string::npos) << saved;
    EXPECT_EQ(saved.find("not-kept"), std::string::npos) << saved;
    EXPECT_EQ(settings::kSentCommands.Read(), QStringList{"sv finger"});
    EXPECT_EQ(settings::kRepeatedCommands.Read(), "help");
    EXPECT_EQ(settings::kServerName.Read(), "Local sim");
}

TEST_F(KeptBetweenRunsTest, EverythingGoesToOneFileUnderTheProgramsName) {
    OpenOnSim();
    PickServer(1);
    Find<QCheckBox>("NotificationSwitch").click();
    Find<QLineEdit>("Edit9").setText("5");
    form->PlayersClick(QString());
    auto* players = form->findChild<QWidget*>(QStringLiteral("PlayersWindow"));
    ASSERT_NE(players, nullptr);
    players->close();
    QSettings now;
    EXPECT_EQ(now.fileName().toStdString(), SettingsFile().string());
    now.setFallbacksEnabled(false);
    EXPECT_EQ(now.allKeys(), (QStringList{"PlayersWindow/geometry", "console/repeatInterval",
                                          "notifications/desktop", "poll/otherServers",
                                          "server/host", "server/name", "server/port"}));
    EXPECT_EQ(FolderEntries(settingsDir.Path()), std::vector<std::string>{"Tallyhawk"});
    EXPECT_EQ(FolderEntries(settingsDir / "Tallyhawk"), std::vector<std::string>{"Tallyhawk.conf"});
}

TEST_F(KeptBetweenRunsTest, TheOldPlacesKeysAreTakenOverOnce) {
    QSettings old(QSettings::NativeFormat, QSettings::UserScope, "Unknown Organization",
                  "Tallyhawk");
    old.setValue("notifications/desktop", false);
    old.setValue("actions/lastMinutes", 15);
    old.setValue("actions/lastReasons", QStringList{"spawn camping", "team kills, twice"});
    old.sync();
    // Shared by every program that names no organization: none of it is ours.
    QSettings shared(QSettings::NativeFormat, QSettings::UserScope, "Unknown Organization");
    shared.setValue("other/program", 1);
    shared.sync();
    const std::filesystem::path oldFile = settingsDir / "Unknown Organization" / "Tallyhawk.conf";
    ASSERT_EQ(old.fileName().toStdString(), oldFile.string());
    const std::string oldBytes = ReadRawBytes(oldFile);

    settings::TakeOverOldSettings();
    QSettings now;
    now.setFallbacksEnabled(false);
    EXPECT_EQ(now.allKeys(),
              (QStringList{"actions/lastMinutes", "actions/lastReasons", "notifications/desktop"}));
    EXPECT_FALSE(settings::kDesktopNotifications.Read());
    EXPECT_EQ(settings::kLastMinutes.Read(), 15);
    EXPECT_EQ(settings::kLastReasons.Read(), (QStringList{"spawn camping", "team kills, twice"}));
    EXPECT_EQ(ReadRawBytes(oldFile), oldBytes);
    OpenOnSim();
    EXPECT_FALSE(Find<QCheckBox>("NotificationSwitch").isChecked());

    // Once: later values of the old place never come over the program's own.
    Find<QCheckBox>("NotificationSwitch").click();
    old.setValue("actions/lastMinutes", 20);
    old.setValue("actions/lastBan", 1);
    old.sync();
    settings::TakeOverOldSettings();
    EXPECT_TRUE(settings::kDesktopNotifications.Read());
    EXPECT_EQ(settings::kLastMinutes.Read(), 15);
    EXPECT_FALSE(QSettings().contains("actions/lastBan"));
}

}  // namespace
}  // namespace tallyhawk
