// Texts go in and come out exactly: pasted line breaks, characters the code page lacks, markup
// and shortcuts in server texts, the cell menu, the selector, message boxes and bounded boxes.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include "SimFormFixture.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

// Goes through the clipboard and the platform's paste key, so the text takes the same way in as a
// user's paste. It lands at the edit's current cursor, and whatever the clipboard held before is
// lost.
void Paste(QLineEdit& edit, const QString& clip) {
    QApplication::clipboard()->setText(clip);
    edit.setFocus();
    QTest::keySequence(&edit, QKeySequence::Paste);
}

// Only what stands before the first line break is inserted, whether the break is CR, LF or both,
// and the text around the cursor stays. For "ab" with the cursor at 1, pasting "X\rY" inserts "X"
// between the two letters and gives "aXb"; a clip that starts with a break inserts nothing.
TEST_F(FormTest, PastedLineBreakCutsThePastedText) {
    Open();
    struct Case {
        const char* before;
        int cursor;
        const char* pasted;
        const char* after;
    };
    const Case cases[] = {
        {"", 0, "127.0.0.1\n", "127.0.0.1"},
        {"", 0, "name\r\nhost\r\n26001", "name"},
        {"ab", 1, "X\rY", "aXb"},
        {"port", 4, "\n99", "port"},
    };
    for (const char* name : {"Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit9"}) {
        auto& edit = Find<QLineEdit>(name);
        // A disabled edit takes neither focus nor keys, so the paste would never reach it.
        edit.setEnabled(true);
        for (const Case& c : cases) {
            edit.setText(c.before);
            // Must follow setText, which moves the cursor to the end.
            edit.setCursorPosition(c.cursor);
            Paste(edit, c.pasted);
            EXPECT_EQ(edit.text(), c.after) << name << " pasting " << c.pasted;
        }
    }
}

// The file holds three lines for each server, so a line break kept in a field would shift every
// entry after it. Each of the three fields gets one here, and the new entry still takes three
// lines.
TEST_F(FormTest, PastedEntryAddsExactlyThreeLines) {
    WriteRawBytes(ConfigFile(), "First\r\n127.0.0.1\r\n26001\r\n");
    TForm1& f = Open();
    Paste(Find<QLineEdit>("Edit3"), "New\nserver");
    Paste(Find<QLineEdit>("Edit4"), "127.0.0.1\n");
    Paste(Find<QLineEdit>("Edit5"), "26002\r\n");
    f.Button3Click();
    EXPECT_EQ(ReadRawBytes(ConfigFile()),
              "First\r\n127.0.0.1\r\n26001\r\nNew\r\n127.0.0.1\r\n26002\r\n");
}

// A QLineEdit holds 32767 characters unless told otherwise and drops the rest. 40000 goes past
// that, and the two typed keys show that input is still taken beyond it.
TEST_F(FormTest, LongTextIsNeverCutShort) {
    Open();
    auto& edit = Find<QLineEdit>("Edit7");
    edit.setEnabled(true);
    edit.setFocus();
    edit.insert(QString(40000, QLatin1Char('a')));
    QTest::keyClicks(&edit, "bc");
    EXPECT_EQ(edit.text().size(), 40002);
}

TEST_F(FormTest, TextTheCodePageCannotCarryIsRefusedNamingItsCharacter) {
    const std::string before = "First\r\n127.0.0.1\r\n26001\r\n";
    WriteRawBytes(ConfigFile(), before);
    TForm1& f = Open();
    Find<QLineEdit>("Edit3").setText(QStringLiteral("Pub \u0141\u00f3d\u017a"));
    Find<QLineEdit>("Edit4").setText("127.0.0.1");
    Find<QLineEdit>("Edit5").setText("26002");
    QTest::mouseClick(&Find<QPushButton>("Button3"), Qt::LeftButton);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("\"\u0141\" (U+0141)")))
        << dialogs.errors[0].toStdString();
    EXPECT_TRUE(dialogs.errors[0].startsWith("The server name"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The refusal comes before anything is written: the two valid fields leave no partial entry
    // behind.
    EXPECT_EQ(ReadRawBytes(ConfigFile()), before);
    (void)f;
}

// Adds nothing to its base; it gives the code page test a suite name of its own.
class CodePageSimTest : public SimFormTest {};

TEST_F(CodePageSimTest, ForeignPasswordOrCommandSendsNothing) {
    TForm1& f = OpenLoggedIn();
    // Windows-1252 is carried as it is, the control characters it leaves out among it.
    Find<QLineEdit>("Edit7").setText(
        QStringLiteral("say caf\u00e9 \u20ac5 \u0160imon\u2122 \u0081"));
    QTest::mouseClick(&Find<QPushButton>("Button6"), Qt::LeftButton);
    // One byte for each character: U+20AC becomes 80, U+0160 becomes 8A, U+2122 becomes 99, and
    // U+0081 passes as 81. The literal is split after \x80 because the 5 that follows would
    // otherwise be read as part of the hex escape.
    ASSERT_EQ(Commands(), std::vector<std::string>{"say caf\xE9 \x80"
                                                   "5 \x8Aimon\x99 \x81"});
    // Drops the login's and the first command's traces, so that the empty check at the end speaks
    // for the three refused sends alone.
    Server().ClearRecords();

    Find<QLineEdit>("Edit6").setText(QStringLiteral("hunter\u03a999"));
    QTest::mouseClick(&Find<QPushButton>("Button5"), Qt::LeftButton);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith("The password"));
    for (const QString& part : {QStringLiteral("\u03a9"), QStringLiteral("hunter"),
                                QStringLiteral("99"), QStringLiteral("U+")}) {
        // Unlike the server name's error, this one may quote neither the character nor its code,
        // since either would show part of the password.
        EXPECT_FALSE(dialogs.errors[0].contains(part)) << part.toStdString();
    }
    Find<QLineEdit>("Edit7").setText(QStringLiteral("say \u670d"));
    QTest::mouseClick(&Find<QPushButton>("Button6"), Qt::LeftButton);
    Find<QPlainTextEdit>("Memo3").setPlainText(QStringLiteral("say one\nsay \u0141"));
    // Runs the repetition by hand. Its first line could be sent, but the second cannot, and then
    // neither goes out.
    emit Timer("Timer2").Tick();
    // One each from the password, the command and the repetition.
    EXPECT_EQ(dialogs.errors.size(), 3);
    // Datagrams may still be on their way; without this wait an empty record list would prove
    // nothing.
    SyncWithSim();
    EXPECT_TRUE(Server().ConsoleRecords().empty());
    (void)f;
}

// Width and height a label needs for its text as shown.
QSize Shown(QLabel& label, const QString& text) {
    // Sets the text on the label itself and leaves its text format alone, so the size shows how
    // the form's own settings treat markup and blanks.
    label.setText(text);
    return label.sizeHint();
}

TEST_F(SimFormTest, ServerTextsAreShownAsTheyAre) {
    TForm1& f = OpenOnSim();
    auto& label = Find<QLabel>("Label1");
    const QSize plain = Shown(label, "IGI - 7");
    f.SetText(Control::Label1, "<h1>7</h1>");
    EXPECT_EQ(label.sizeHint().height(), plain.height());                  // no heading
    EXPECT_GT(Shown(label, "a  b").width(), Shown(label, "a b").width());  // blanks kept

    // SetCell takes the column first and counts rows from 1, with the header as row 0; the model
    // counts from 0. Column 1, row 1 here is index(0, 1) below.
    f.SetCell(Control::t, 1, 1, "Tom & <b>Jerry</b>  2");
    auto& t = Find<QTableWidget>("t");
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {},
                      t.visualRect(t.model()->index(0, 1)).center());
    auto& copy1 = Find<QAction>("Kopiujdoschowka1");
    EXPECT_EQ(copy1.text(), "Tom && <b>Jerry</b>  2");  // "&&" shows one "&", no shortcut
    QTextDocument hint;
    // The tool tip is HTML, so it is rendered before comparing: the tags must come out as text and
    // both blanks must survive.
    hint.setHtml(t.toolTip());
    EXPECT_EQ(hint.toPlainText(), "Tom & <b>Jerry</b>  2");
    copy1.trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "Tom & <b>Jerry</b>  2");

    // A tab shows as a blank, not as the start of the menu's shortcut column; the copy is exact.
    f.SetCell(Control::t, 1, 2, "Tom\tJerry");
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {},
                      t.visualRect(t.model()->index(1, 1)).center());
    EXPECT_EQ(copy1.text(), "Tom Jerry");
    Find<QAction>("Kopiujdoschowka2").trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "Tom\tJerry");
}

TEST_F(FormTest, MessageBoxShowsPlainTextCentredOnTheScreen) {
    TForm1& f = Open();
    // Puts the window in the corner, so that a box centred on the window would miss the screen's
    // centre.
    f.move(0, 0);
    SetDialogs(nullptr);  // the real boxes
    QString shownText;
    QRect shownAt;
    // Starts as something other than the expected value, so the check fails if the timer never
    // reached the box.
    Qt::TextFormat format = Qt::AutoText;
    // Armed before ShowMessage, which does not return while the box is open. The lambda runs
    // inside the box's event loop, reads what it needs while the box exists, and then closes it.
    QTimer::singleShot(100, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        format = box->textFormat();
        shownAt = box->frameGeometry();
        box->accept();
    });
    f.ShowMessage("Confirm <b>Bob's</b>  server & co");
    // Back to the recording dialogs of the fixture.
    SetDialogs(&dialogs);
    EXPECT_EQ(shownText, "Confirm <b>Bob's</b>  server & co");
    EXPECT_EQ(format, Qt::PlainText);
    const QPoint centre = f.screen()->availableGeometry().center();
    EXPECT_LE((shownAt.center() - centre).manhattanLength(), 4)
        << shownAt.x() << "," << shownAt.y();
}

TEST_F(FormTest, CellMenuFollowsOnlyClicksAndKeyboardMoves) {
    Open();
    auto& t = Find<QTableWidget>("t");
    auto& t2 = Find<QTableWidget>("t2");
    auto& copy1 = Find<QAction>("Kopiujdoschowka1");
    // Each cell holds a different text, so the copy action's caption tells which cell the menu
    // last took.
    form->SetCell(Control::t, 0, 1, "1");
    form->SetCell(Control::t, 0, 2, "2");
    form->SetCell(Control::t, 0, 3, "3");
    form->SetCell(Control::t2, 0, 1, "0");
    auto at = [](QTableWidget& grid, int row, int col) {
        return grid.visualRect(grid.model()->index(row, col)).center();
    };
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, at(t, 0, 0));
    ASSERT_EQ(copy1.text(), "1");

    t2.setFocus(Qt::TabFocusReason);  // focus arriving sets no cell
    EXPECT_EQ(copy1.text(), "1");
    QTest::mouseClick(t.viewport(), Qt::LeftButton, Qt::ShiftModifier, at(t, 2, 0));
    EXPECT_EQ(copy1.text(), "1");  // extending with Shift
    // The press takes row 0 again; the drag to row 2 must not turn the caption into "3".
    QTest::mousePress(t.viewport(), Qt::LeftButton, {}, at(t, 0, 0));
    QTest::mouseMove(t.viewport(), at(t, 2, 0));
    QTest::mouseRelease(t.viewport(), Qt::LeftButton, {}, at(t, 2, 0));
    EXPECT_EQ(copy1.text(), "1");  // dragging
    t.setFocus();
    // The Shift click and the drag may have left another cell current. Starting from row 0, Down
    // reaches the "2", and Shift+Down after it must not go on to the "3".
    t.setCurrentCell(0, 0);
    QTest::keyClick(&t, Qt::Key_Down);
    EXPECT_EQ(copy1.text(), "2");
    QTest::keyClick(&t, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(copy1.text(), "2");

    // The header row opens the menu too.
    QHeaderView& header = *t2.horizontalHeader();
    // Carries the position twice, within the header and on the screen, as a real right click
    // would.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 5),
                            header.mapToGlobal(QPoint(10, 5)));
    QApplication::sendEvent(header.viewport(), &click);
    auto& menu = Find<QMenu>("p");
    EXPECT_TRUE(menu.isVisible());
    // An open popup would go on catching mouse and keys.
    menu.hide();
}

TEST_F(FormTest, FirstBackspaceAfterStartUpDeselects) {
    TForm1& f = Open();
    ASSERT_EQ(f.ItemIndex(), 0);
    auto& combo = Find<QComboBox>("combo");
    combo.setFocus();
    // Cursor at the end with nothing selected, so Backspace would remove just the last character
    // if it were plain editing. Instead the whole choice goes: the index becomes -1 and the text
    // "Selection".
    combo.lineEdit()->end(false);
    QTest::keyClick(combo.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(f.ItemIndex(), -1);
    EXPECT_EQ(combo.currentText(), "Selection");
}

TEST_F(FormTest, InformationAndConsoleBoxesKeepTheirLastLines) {
    TForm1& f = Open();
    for (const Control memo : {Control::Memo1, Control::Memo2}) {
        // Ten lines more than the bound: the count stays at kMemoMaxLines and the newest line,
        // numbered kMemoMaxLines + 9, is last, so the oldest are the ones dropped.
        for (int i = 0; i < kMemoMaxLines + 10; ++i) {
            f.AddLine(memo, "line " + std::to_string(i));
        }
        const std::vector<std::string> lines = f.Lines(memo);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(kMemoMaxLines));
        EXPECT_EQ(lines.back(), "line " + std::to_string(kMemoMaxLines + 9));
    }
}

}  // namespace
}  // namespace tallyhawk
