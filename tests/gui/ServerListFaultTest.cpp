// The server list through the window when config.cfg cannot be written or has been changed by
// another program: an addition is all or nothing, and a removal takes exactly the confirmed
// entry or nothing at all.
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <filesystem>

#include "FormFixture.h"
#include "os/FileFault.h"
#include "os/FileLock.h"
#include "program/Handlers.h"
#include "serverlist/ServerListActions.h"
#include "serverlist/ServerListLock.h"
#include "support/FileFaults.h"

namespace tallyhawk {
namespace {

// Works the add and remove buttons on a real config.cfg while something goes wrong: a file size
// limit, a failing flush, a file rewritten behind the window, or a lock held elsewhere. Each test
// writes the file, opens the window, brings the fault about and clicks; then it compares the file
// byte for byte and reads the dialogs the fixture recorded. The fault must come after Open,
// because the window loads its list there and the tests are about what it does with that loaded
// list afterwards.
const std::string kFourServers =
    "A\r\n127.0.0.1\r\n26001\r\nB\r\n127.0.0.1\r\n26002\r\nC\r\n127.0.0.1\r\n26003\r\n"
    "D\r\n127.0.0.1\r\n26004\r\n";
const QString kAdded =
    "Server added in the list, To see server information, restart the program,Thankyou";
const QString kRemoved =
    "Server has been removed from list, restart the program to apply changes. ";

class ServerListFaultTest : public FormTest {
  protected:
    void Click(const char* button) {
        QTest::mouseClick(&Find<QPushButton>(button), Qt::LeftButton);
    }
    // A name that is not listed gives index -1 and so clears the selection; callers must pass one
    // that is there.
    void Select(const char* name) {
        auto& combo = Find<QComboBox>("combo");
        combo.setCurrentIndex(combo.findText(name));
    }
    QStringList Items() const {
        QStringList items;
        const auto& combo = Find<QComboBox>("combo");
        for (int i = 0; i < combo.count(); ++i) {
            items << combo.itemText(i);
        }
        return items;
    }
    // Selector and polling as they were after the start (polling stopped by the fixture), and
    // the program goes on.
    void ExpectNothingChanged(const QStringList& items, const QString& button2) {
        // Both arguments must be taken after Open and before the click. A removal that goes
        // through also pauses polling and changes Button2's text, so the old text shows that this
        // step was not reached.
        EXPECT_EQ(Items(), items);
        EXPECT_FALSE(Timer("Timer1").Enabled());
        EXPECT_EQ(Find<QPushButton>("Button2").text(), button2);
        EXPECT_FALSE(form->TerminationRequested());
    }
};

TEST_F(ServerListFaultTest, AddThatFailsPartWayLeavesNoByteAndARetryLinesUp) {
#ifdef __linux__
    WriteRawBytes(ConfigFile(), kFourServers);
    Open();
    Find<QLineEdit>("Edit3").setText("NewServer");
    Find<QLineEdit>("Edit4").setText("127.0.0.1");
    Find<QLineEdit>("Edit5").setText("26009");
    {
        // The four entries take 4 * 21 = 84 bytes, so the limit is 90, while the whole new entry
        // needs 29 more. The write therefore gets part way before it fails, and the six bytes must
        // be taken back. The block ends the limit before the retry.
        FileSizeLimit disk(kFourServers.size() + 6);  // room for "NewSer" only
        ASSERT_TRUE(disk.Active());
        Click("Button3");
    }
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.errors[0].toStdString(),
              "Cannot append to " + Quoted(ConfigFile()) + ": " + ErrorText(EFBIG));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "nothing counts as added";
    EXPECT_EQ(ReadRawBytes(ConfigFile()), kFourServers);

    // The boxes still hold the typed entry, so a second click is the whole retry. A leftover
    // "NewSer" would show in the bytes compared next, and would shift every later line of the
    // three-line entries.
    Click("Button3");
    EXPECT_EQ(dialogs.messages, QStringList{kAdded});
    EXPECT_EQ(ReadRawBytes(ConfigFile()), kFourServers + "NewServer\r\n127.0.0.1\r\n26009\r\n");
    Open();
    EXPECT_EQ(Items(), (QStringList{"A", "B", "C", "D", "NewServer"}));
#else
    GTEST_SKIP() << "needs a file size limit";
#endif
}

TEST_F(ServerListFaultTest, FailedRemovalKeepsTheItemAndALaterRemovalTakesTheConfirmedEntry) {
    WriteRawBytes(ConfigFile(), kFourServers);
    Open();
    const QStringList items = Items();
    const QString button2 = Find<QPushButton>("Button2").text();
    // The disk is full when the temporary file is flushed.
    FailNextFileStep(FileStep::Flush, std::make_error_code(std::errc::no_space_on_device));
    // The fault hits one flush only: the removal of C further down succeeds without anything being
    // reset.
    Select("B");
    Click("Button4");
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].endsWith(QString::fromStdString(ErrorText(ENOSPC))))
        << dialogs.errors[0].toStdString();
    EXPECT_EQ(ReadRawBytes(ConfigFile()), kFourServers);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    ExpectNothingChanged(items, button2);

    Select("C");
    Click("Button4");
    // Index 1, because the failed removal of B had already asked its own question. C must still be
    // found at its old place, which holds only if the failure left both the selector and the file
    // at four entries.
    EXPECT_EQ(dialogs.questions.value(1), "Confirm    |Confirm to remove server frm list C ?");
    EXPECT_EQ(ReadRawBytes(ConfigFile()),
              "A\r\n127.0.0.1\r\n26001\r\nB\r\n127.0.0.1\r\n26002\r\nD\r\n127.0.0.1\r\n26004\r\n");
    EXPECT_EQ(Items(), (QStringList{"A", "B", "D"}));
    EXPECT_EQ(dialogs.messages, QStringList{kRemoved});
    EXPECT_TRUE(form->TerminationRequested());
}

TEST_F(ServerListFaultTest, RemovalAfterAnotherProgramChangedTheEntryChangesNothing) {
    struct Case {
        const char* name;
        std::string changed;
    };
    const std::string a = "A\r\n127.0.0.1\r\n26001\r\n";
    const std::string b = "B\r\n127.0.0.1\r\n26002\r\n";
    const std::string c = "C\r\n127.0.0.1\r\n26003\r\n";
    // B is the second entry when the window loads. In the first two cases its place is taken by A
    // or C, so removing by position alone would delete the wrong server; in the next three the
    // place is right but one line differs, if only by a space; in the last two there is no second
    // entry at all.
    const std::vector<Case> cases = {
        {"entry added before it", "X\r\nx\r\n1\r\n" + a + b + c},
        {"entry before it removed", b + c},
        {"its host changed", a + "B\r\nlocalhost\r\n26002\r\n" + c},
        {"its port changed", a + "B\r\n127.0.0.1\r\n26012\r\n" + c},
        {"a space after its name", a + "B \r\n127.0.0.1\r\n26002\r\n" + c},
        {"file cut before it", a},
        {"file emptied", ""},
    };
    for (const Case& c0 : cases) {
        SCOPED_TRACE(c0.name);
        WriteRawBytes(ConfigFile(), a + b + c);
        Open();
        const QStringList items = Items();
        const QString button2 = Find<QPushButton>("Button2").text();
        Select("B");
        // Has to follow Open and Select, so that the window confirms B from its own older copy of
        // the list.
        WriteRawBytes(ConfigFile(), c0.changed);  // another program
        Click("Button4");
        EXPECT_EQ(dialogs.messages.value(0).toStdString(), ServerFileChangedMessage("B"));
        EXPECT_TRUE(dialogs.errors.isEmpty());
        EXPECT_EQ(ReadRawBytes(ConfigFile()), c0.changed);
        ExpectNothingChanged(items, button2);
        // The dialogs outlive the window of one case; without this, value(0) would still be the
        // first case's message.
        dialogs.messages.clear();
    }
}

// Another copy holds the lock: the window waits with its event loop running (the release below
// comes from a timer during the wait), then adds; held to the end, it says so and adds nothing.
TEST_F(ServerListFaultTest, AddWaitsForAnotherCopyWithTheWindowAlive) {
    WriteRawBytes(ConfigFile(), kFourServers);
    Open();
    Find<QLineEdit>("Edit3").setText("E");
    Find<QLineEdit>("Edit4").setText("127.0.0.1");
    Find<QLineEdit>("Edit5").setText("26005");
    FileLock other;
    std::error_code ec;
    ASSERT_TRUE(other.TryLock(LockFileFor(ConfigFile()), LockFileKind::OwnFile, ec));

    QElapsedTimer clock;
    clock.start();
    // This can fire only if the click below runs the event loop while it waits. A blocking wait
    // would keep the lock held to its limit, and the add would fail.
    QTimer::singleShot(600, [&] { other.Unlock(); });
    Click("Button3");
    EXPECT_GE(clock.elapsed(), 600);
    EXPECT_LT(clock.elapsed(), kLockWaitMs);
    EXPECT_EQ(dialogs.messages, QStringList{kAdded});
    EXPECT_EQ(ReadRawBytes(ConfigFile()), kFourServers + "E\r\n127.0.0.1\r\n26005\r\n");

    // Taken again and not released before the test ends, so this second add has to run into the
    // limit.
    ASSERT_TRUE(other.TryLock(LockFileFor(ConfigFile()), LockFileKind::OwnFile, ec));
    int ticks = 0;
    QTimer alive;
    QObject::connect(&alive, &QTimer::timeout, [&] { ++ticks; });
    alive.start(100);
    clock.restart();
    Click("Button3");
    EXPECT_GE(clock.elapsed(), kLockWaitMs);
    // The timer could tick kLockWaitMs / 100 times; half of that is enough, which leaves room for
    // late ticks.
    EXPECT_GE(ticks, kLockWaitMs / 100 / 2) << "the event loop ran during the wait";
    EXPECT_EQ(dialogs.messages.value(1).toStdString(), ServerListBusyMessage(ConfigFile()));
    // E is there once, from the first add; the refused one left no bytes.
    EXPECT_EQ(ReadRawBytes(ConfigFile()), kFourServers + "E\r\n127.0.0.1\r\n26005\r\n");
    EXPECT_FALSE(form->TerminationRequested());
}

}  // namespace
}  // namespace tallyhawk
