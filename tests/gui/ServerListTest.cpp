// The server list through the window: start-up load, add and remove, on real files.
#include <QTest>

#include "FormFixture.h"
#include "app/Guard.h"
#include "os/FileFault.h"
#include "program/Handlers.h"
#include "serverlist/ServerListActions.h"

namespace tallyhawk {
namespace {

// Checks that the selector and config.cfg agree, from the first start to an add or a removal. An
// entry is three lines, name, host and port, and its position in the file is its index in the
// selector. The tests put raw bytes in place before Open, since the list is read at the start;
// after that an add changes only the file, while a removal rewrites the file first and then drops
// the item. The fixture records each message, question and error, and answers the questions
// through answerYes.
const std::string kDefaultFile =
    "Selection!\r\n127.0.0.1\r\n26001\r\nLocal test server\r\nlocalhost\r\n30000\r\n"
    "Loopback spare\r\n127.0.0.1\r\n26001\r\n";

QStringList Items(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) {
        items << combo.itemText(i);
    }
    return items;
}

TEST_F(FormTest, MissingFileIsCreatedWithTheDefaultsAndTheFirstPreselected) {
    Open();
    EXPECT_EQ(ReadRawBytes(ConfigFile()), kDefaultFile);
    auto& combo = Find<QComboBox>("combo");
    // The third default has the same host and port as the first and is listed all the same:
    // entries are not merged by address.
    EXPECT_EQ(Items(combo), (QStringList{"Selection!", "Local test server", "Loopback spare"}));
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.currentText(), "Selection!");
    EXPECT_EQ(Find<QLineEdit>("Edit1").text(), "127.0.0.1");
    EXPECT_EQ(Find<QLineEdit>("Edit2").text(), "26001");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Only a file of nothing but line breaks and Ctrl-Z goes; any other byte is kept aside.
TEST_F(FormTest, FileWithoutAFirstNameIsSetAsideAndTheProgramEnds) {
    struct Case {
        std::string content;
        const char* keptAs;
    };
    // The third case has a complete entry B, but its first line is empty, so there is no first
    // name. The fourth is split into two literals because "\x1aA" would be read as one longer hex
    // escape. In the last, a single space is enough for the file to be kept.
    const std::vector<Case> cases = {
        {"", nullptr},
        {"\r\n\n\x1a\r", nullptr},
        {"\r\nhost\r\n1\r\nB\r\nhb\r\n2\r\n", "config.cfg.bak"},
        {"\x1a"
         "A\r\nha\r\n1\r\n",
         "config.cfg.bak.1"},
        {"\r\n ", "config.cfg.bak.2"},
    };
    // All cases share one folder and their order counts: each kept file finds the earlier ones
    // there and takes the next free name, so no older copy is overwritten.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.content));
        WriteRawBytes(ConfigFile(), c.content);
        Open();
        EXPECT_FALSE(std::filesystem::exists(ConfigFile()));
        if (c.keptAs != nullptr) {
            EXPECT_EQ(ReadRawBytes(dir / c.keptAs), c.content);
        }
        EXPECT_EQ(
            dialogs.messages.value(0).toStdString(),
            std::string(kServerFileEmpty) +
                (c.keptAs ? "The old file was set aside as " + std::string(c.keptAs) + "." : ""));
        EXPECT_TRUE(form->TerminationRequested());
        dialogs.messages.clear();
    }
    // Also shows that the first two cases left no copy behind. The lock file stays in the folder.
    EXPECT_EQ(FolderEntries(dir.Path()),
              (std::vector<std::string>{"config.cfg.bak", "config.cfg.bak.1", "config.cfg.bak.2",
                                        "config.cfg.lock"}));
    Open();  // the next start writes the default file again
    EXPECT_EQ(ReadRawBytes(ConfigFile()), kDefaultFile);
}

TEST_F(FormTest, DefaultFileThatCannotBeWrittenIsReportedAndTheWindowOpensEmpty) {
    // The user's own link into a folder that is not there: no file can be made where it leads.
    std::filesystem::create_symlink("missing/config.cfg", ConfigFile());
    // Nothing exists at the link's target, so the start goes on to write the defaults, and that
    // fails too. The error is reported, but the program is not ended.
    Open();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains("config.cfg")) << dialogs.errors[0].toStdString();
    EXPECT_FALSE(form->TerminationRequested());
    EXPECT_EQ(Find<QComboBox>("combo").count(), 0);
    EXPECT_EQ(Find<QComboBox>("combo").currentText(), "Select Server ");
    // With an entry loaded these two boxes would show its host and port; their own names show that
    // nothing was filled in.
    EXPECT_EQ(Find<QLineEdit>("Edit1").text(), "Edit1");
    EXPECT_EQ(Find<QLineEdit>("Edit2").text(), "Edit2");
}

TEST_F(FormTest, EntriesCutShortAndBeyondThirtyOneAreAllListed) {
    std::string content;
    for (int i = 0; i < 40; ++i) {
        content +=
            "S" + std::to_string(i) + "\r\n127.0.0.1\r\n" + std::to_string(26000 + i) + "\r\n";
    }
    // A name alone, ended by a bare line feed, still counts as an entry. With the 40 full ones, S0
    // to S39, it becomes number 41 at index 40.
    content += "Cut\n";
    WriteRawBytes(ConfigFile(), content);
    Open();
    auto& combo = Find<QComboBox>("combo");
    ASSERT_EQ(combo.count(), 41);
    EXPECT_EQ(combo.itemText(39), "S39");
    EXPECT_EQ(combo.itemText(40), "Cut");
}

TEST_F(FormTest, AddServerAppendsTheTypedEntryAsIs) {
    // The add has to supply the missing line break first, or "26001" and " Two " would run
    // together on one line.
    WriteRawBytes(ConfigFile(), "One\r\n127.0.0.1\r\n26001");  // no final line break
    Open();
    QTest::mouseClick(&Find<QPushButton>("Button3"), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages.value(0), "Please Enter the required data");
    Find<QLineEdit>("Edit3").setText(" Two ");
    Find<QLineEdit>("Edit4").setText("localhost");
    // Name and host are typed but the port is not, so the add is refused again: all three are
    // required.
    QTest::mouseClick(&Find<QPushButton>("Button3"), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages.value(1), "Please Enter the required data");
    Find<QLineEdit>("Edit5").setText("x");
    // Clicked twice on purpose: the boxes keep their text and a duplicate is accepted, so the
    // entry lands in the file twice. Neither the spaces around the name nor the port "x" is
    // corrected.
    QTest::mouseClick(&Find<QPushButton>("Button3"), Qt::LeftButton);
    QTest::mouseClick(&Find<QPushButton>("Button3"), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages.value(2),
              "Server added in the list, To see server information, restart the program,Thankyou");
    EXPECT_EQ(
        ReadRawBytes(ConfigFile()),
        "One\r\n127.0.0.1\r\n26001\r\n Two \r\nlocalhost\r\nx\r\n Two \r\nlocalhost\r\nx\r\n");
    EXPECT_EQ(Find<QComboBox>("combo").count(), 1);  // listed from the next start only
}

TEST_F(FormTest, RemoveServerAsksThenRewritesKeepingOtherLinesInPlace) {
    // Twelve lines make four entries: A without a host, B, C without a port, and a last one of
    // three empty lines. That is why the selector counts 4 before the removal and 3 after it.
    WriteRawBytes(ConfigFile(), "A\r\n\r\n1\r\nB\r\nhostB\r\n2\r\nC\r\nhostC\r\n\r\n\r\n\r\n\r\n");
    // Passing false leaves polling on, so that the removal can be seen to stop it.
    TForm1& f = Open(false);
    auto& combo = Find<QComboBox>("combo");
    combo.setCurrentIndex(1);

    // A declined question must leave everything as it was, polling included.
    dialogs.answerYes = false;
    f.Button4Click();
    EXPECT_EQ(dialogs.questions.value(0), "Confirm    |Confirm to remove server frm list B ?");
    EXPECT_EQ(combo.count(), 4);
    EXPECT_TRUE(Timer("Timer1").Enabled());

    dialogs.answerYes = true;
    f.Button4Click();
    // Only B's lines go; A keeps its empty host line and the empty lines after C stay.
    EXPECT_EQ(ReadRawBytes(ConfigFile()), "A\r\n\r\n1\r\nC\r\nhostC\r\n\r\n\r\n\r\n\r\n");
    EXPECT_EQ(combo.count(), 3);
    EXPECT_FALSE(Timer("Timer1").Enabled());  // the pause/resume action ran
    EXPECT_EQ(Find<QPushButton>("Button2").text(), "Start");
    EXPECT_EQ(dialogs.messages.value(0),
              "Server has been removed from list, restart the program to apply changes. ");
    EXPECT_TRUE(form->TerminationRequested());
}

TEST_F(FormTest, RemoveWithNoItemSelectedSaysSoAndAsksNothing) {
    WriteRawBytes(ConfigFile(), kDefaultFile);
    Open();
    auto& combo = Find<QComboBox>("combo");
    // Typed into the selector's own edit line, so its text no longer matches an item and the index
    // becomes -1. The removal has to stop there, before it asks about an entry that does not
    // exist.
    QTest::keyClick(combo.lineEdit(), Qt::Key_End);
    QTest::keyClick(combo.lineEdit(), Qt::Key_Backspace);  // "Selection" is no item
    ASSERT_EQ(combo.currentIndex(), -1);
    QTest::mouseClick(&Find<QPushButton>("Button4"), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8(kSelectServerFirst)});
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_EQ(ReadRawBytes(ConfigFile()), kDefaultFile);
    EXPECT_EQ(combo.count(), 3);
    EXPECT_FALSE(form->TerminationRequested());
}

TEST_F(FormTest, FailedRewriteKeepsTheOldFileAndReportsIt) {
    WriteRawBytes(ConfigFile(), kDefaultFile);
    TForm1& f = Open();
    // Fails at the first step, before there is a temporary file, so the old file is never touched.
    FailNextFileStep(FileStep::Create, std::make_error_code(std::errc::no_space_on_device));
    // The handler is called directly here, so the guard is what turns its failure into the one
    // recorded error dialog.
    RunGuarded(form.get(), [&] { f.Button4Click(); });
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.errors[0].toStdString(), "Cannot create a temporary file to replace " +
                                                   Quoted(ConfigFile()) + ": " + ErrorText(ENOSPC));
    EXPECT_EQ(ReadRawBytes(ConfigFile()), kDefaultFile);
    EXPECT_FALSE(form->TerminationRequested());
    EXPECT_EQ(Find<QComboBox>("combo").count(), 3);  // the item goes only with the file's entry
}

}  // namespace
}  // namespace tallyhawk
