// Player actions through the real window against the simulator: the pop-up menu of a row, the
// confirmation box answered with its keys, and what reaches the server.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>

#include "PlayerActionsFixture.h"
#include "app/Settings.h"

namespace tallyhawk {
namespace {

using sim::SimPlayer;

// Entry() finds actions by their whole text, so this has to match the menu letter for letter, the
// mnemonic's ampersand included.
const QString kRiskyEntry = QStringLiteral("&Refuse names with ';' or a leading '/'");

// A tab parts each label from its command. For Rusty, {number} becomes 7 and {ip} his listed
// address without the port. The first line is a comment that the editor's test expects to find
// again after saving.
const std::string kActions = "# mine\n&Kick\tsv kick {number}\nBan by &address\tsv ban {ip}\n";

TEST_F(PlayerActionsTest, RowMenuOffersTheActionsOnThePlayerAndEmptyRowsOnlyTheEditor) {
    OpenWithActions(kActions);
    const QStringList onRusty = Entries(MenuOn(1));
    // The first entry is left out of the comparison.
    EXPECT_EQ(onRusty.mid(1),
              (QStringList{"Copy To Clipboard", "---", "&Kick Rusty", "Ban by &address Rusty",
                           "Cop&y address", "Recently &left", "&Player actions…", kRiskyEntry,
                           "Player&s…", "---", "Open players log"}));
    EXPECT_TRUE(Entry(MenuOn(1), "&Kick Rusty").isEnabled());
    Entry(MenuOn(1), "Cop&y address").trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "192.0.2.14");

    // The roster fills two rows, so row 5 holds nobody: the filled actions and the address entry
    // are gone, and the entries that need no player stay.
    EXPECT_EQ(Entries(MenuOn(5)).mid(1),
              (QStringList{"Copy To Clipboard", "---", "Recently &left", "&Player actions…",
                           kRiskyEntry, "Player&s…", "---", "Open players log"}));
}

// The refusal of risky names is the admin's to turn off, from the menu, and it stays so.
TEST_F(PlayerActionsTest, TheMenuEntrySwitchesTheRefusalOfRiskyNames) {
    OpenWithActions(kActions);
    QAction& risky = Entry(MenuOn(1), kRiskyEntry);
    ASSERT_TRUE(risky.isCheckable());
    EXPECT_TRUE(risky.isChecked());
    risky.trigger();
    EXPECT_FALSE(settings::kRefuseRiskyNames.Read());
    // The menu is opened afresh here, so this checks the state a new opening shows and not only
    // the action toggled above. The second trigger then puts the refusal back on.
    EXPECT_FALSE(Entry(MenuOn(1), kRiskyEntry).isChecked());
    Entry(MenuOn(1), kRiskyEntry).trigger();
    EXPECT_TRUE(settings::kRefuseRiskyNames.Read());
}

TEST_F(PlayerActionsTest, EnterSendsExactlyTheFilledCommandAndEscapeSendsNothing) {
    OpenWithActions(kActions);
    // The answer has to be scheduled before trigger(): its timer fires while the box is open, and
    // without it nothing would close the box.
    AnswerBox(Qt::Key_Escape);
    Entry(MenuOn(1), "&Kick Rusty").trigger();
    EXPECT_TRUE(Commands().empty());

    QString shown;
    // The field is read while the box is still up, just before the key is pressed, so shown is
    // ready once trigger() returns.
    AnswerBox(Qt::Key_Return, [&](QWidget& box) { shown = Field(box, "Datagram"); });
    Entry(MenuOn(1), "&Kick Rusty").trigger();
    // The box shows the datagram with its leading slash; the simulator's record below has the same
    // command without it.
    EXPECT_EQ(shown, "/sv kick 7");
    EXPECT_EQ(Commands(), std::vector<std::string>{"sv kick 7"});
    EXPECT_EQ(MemoLines("Memo2").last(), "Kicked #7 Rusty");
}

TEST_F(PlayerActionsTest, APlayerWhoLeftBetweenMenuAndEnterIsNeverHit) {
    TForm1& f = OpenWithActions(kActions);
    // The menu is opened while Rusty still holds number 7 and kept over the change of roster. Its
    // entry is triggered only after the next poll has given the number to Delta.
    QMenu& menu = MenuOn(1);
    Server().SetRoster({{7, "Delta", 0, 0, 50, 0, "198.51.100.3:2000"}, kAngel});
    f.Timer1Timer();
    Server().ClearRecords();
    // Return confirms the box, so it is not a cancelled box that keeps the command back.
    AnswerBox(Qt::Key_Return);
    Entry(menu, "&Kick Rusty").trigger();
    EXPECT_TRUE(Commands().empty());
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_EQ(dialogs.messages.last(),
              "Rusty left 0:00:00 ago. Number 7 is now held by Delta. Nothing was sent.");

    // By address he can still be reached, once the admin says so.
    MenuOn(1);
    // The submenu is found by its object name, after the menu was opened again with Rusty already
    // gone.
    QMenu* left = Find<QMenu>("p").findChild<QMenu*>(QStringLiteral("RecentlyLeft"));
    ASSERT_NE(left, nullptr);
    ASSERT_FALSE(left->actions().isEmpty());
    const QAction* newest = left->actions()[0];
    EXPECT_EQ(newest->text(), "Rusty (192.0.2.14, 0:00:00 ago)");
    QMenu* rusty = newest->menu();
    ASSERT_NE(rusty, nullptr);
    // The kick is filled with {number}, which would now hit Delta; the ban is filled with {ip},
    // which still means Rusty, so only the ban can be used.
    EXPECT_FALSE(Entry(*rusty, "&Kick Rusty").isEnabled()) << "a number no longer his";
    AnswerBox(Qt::Key_Return);
    Entry(*rusty, "Ban by &address Rusty").trigger();
    EXPECT_EQ(dialogs.questions.last(),
              "Player action|Rusty left 0:00:00 ago. Send the command all the same?");
    // The refused kick left no command behind, so the ban has to be the only one on record.
    EXPECT_EQ(Commands(), std::vector<std::string>{"sv ban 192.0.2.14"});
}

// The quote inside the name would end the quoted text early: say "Ru"sty" behave. The box still
// opens, but with an empty datagram field.
TEST_F(PlayerActionsTest, ANameThatWouldBreakTheCommandIsRefused) {
    TForm1& f = OpenWithActions("Warn\tsay \"{name}\" behave\n");
    Server().SetRoster({{7, "Ru\"sty", 0, 0, 50, 0, "192.0.2.14:2000"}});
    f.Timer1Timer();
    Server().ClearRecords();
    QString shown;
    AnswerBox(Qt::Key_Escape, [&](QWidget& box) { shown = Field(box, "Datagram"); });
    Entry(MenuOn(1), "Warn Ru\"sty").trigger();
    EXPECT_EQ(shown, "") << "no datagram to show";
    EXPECT_TRUE(Commands().empty());
}

// A hostile server's name of 5,000 bytes: the menu and the box show it shortened, so neither grows
// wider than the screen, and the command still carries the whole name.
TEST_F(PlayerActionsTest, AHugeNameIsShortenedOnScreenAndSentWhole) {
    TForm1& f = OpenWithActions("&Warn\tsay {name} behave\n");
    const std::string huge(5000, 'x');
    Server().SetRoster({{7, huge, 0, 0, 50, 0, "192.0.2.14:2000"}});
    f.Timer1Timer();
    Server().ClearRecords();
    // 47 letters and the ellipsis make 48 characters. The shortened name is part of the entry's
    // text, so looking the entry up below already checks the menu's side.
    const QString shown = QString(47, QLatin1Char('x')) + QChar(0x2026);
    int width = 0;
    AnswerBox(Qt::Key_Return, [&](QWidget& box) { width = box.width(); });
    Entry(MenuOn(1), "&Warn " + shown).trigger();
    EXPECT_LT(width, 1000);
    EXPECT_EQ(Commands(), std::vector<std::string>{"say " + huge + " behave"});
}

// The editor from the menu: an action typed, added and saved is in the file and in the next menu;
// the file's comments stay.
TEST_F(PlayerActionsTest, TheEditorAddsAnActionAndSavesIt) {
    OpenWithActions(kActions);
    QString example;
    // AnswerBox only looks and presses one key; the editor needs several steps, so they run from a
    // timer of their own. It is set before the entry opens the editor, and example outlives it.
    QTimer::singleShot(50, [&] {
        QWidget* editor = QApplication::activeModalWidget();
        ASSERT_NE(editor, nullptr);
        editor->findChild<QLineEdit*>(QStringLiteral("Label"))->setText("&Slap");
        auto* command = editor->findChild<QLineEdit*>(QStringLiteral("Command"));
        // The brace is left open on purpose. Counted from one, "sv slap " takes characters 1 to 8,
        // so the message names character 9.
        command->setText("sv slap {number");
        const QString refused = editor->findChild<QLabel*>(QStringLiteral("Example"))->text();
        EXPECT_EQ(refused, "Cannot be used: the brace at character 9 is left open.");
        command->setText("sv slap {number} {name}");
        example = editor->findChild<QLabel*>(QStringLiteral("Example"))->text();
        // The buttons are told apart by their text, ampersand included. The action is added first,
        // since the Return that follows saves and ends the editor.
        for (QPushButton* button : editor->findChildren<QPushButton*>()) {
            if (button->text() == "&Add") {
                button->click();
            }
        }
        QTest::keyClick(editor, Qt::Key_Return);  // Save
    });
    Entry(MenuOn(5), "&Player actions…").trigger();
    EXPECT_EQ(example, "/sv slap 7 Rusty");
    // Compared byte for byte: the old content, comment line included, comes first and the new
    // action is one line at its end.
    EXPECT_EQ(ReadRawBytes(dir / "actions.cfg"), kActions + "&Slap\tsv slap {number} {name}\n");
    EXPECT_TRUE(Entry(MenuOn(1), "&Slap Rusty").isEnabled());
}

}  // namespace
}  // namespace tallyhawk
