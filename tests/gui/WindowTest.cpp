// The window as a person meets it: layout, initial state, pause/resume, help and cell copying.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <cmath>

#include "FormFixture.h"
#include "app/Application.h"
#include "program/StartUp.h"

namespace tallyhawk {
namespace {

// What a hint shows, as plain text.
QString PlainOf(const QString& hint) {
    // Hints may carry markup and escapes; parsing them as HTML leaves the text a person reads,
    // which the tests compare with the cell.
    QTextDocument shown;
    shown.setHtml(hint);
    return shown.toPlainText();
}

// One control's expected place by object name, in layout units before scaling.
struct Placement {
    const char* name;
    int x, y, w, h;
};

// Places are given for 106 pixels per inch; the window is scaled to the screen's resolution.
QRect AtScreenResolution(int x, int y, int w, int h, double f) {
    // Each number is rounded by itself, so a width is scaled as a width and not taken from two
    // rounded edges. At 96 pixels per inch, 194 becomes 175.7 and so 176.
    auto scaled = [f](int v) { return static_cast<int>(std::lround(v * f)); };
    return {scaled(x), scaled(y), scaled(w), scaled(h)};
}

TEST_F(FormTest, ControlsSitWhereTheLayoutPutsThemScaledToTheScreen) {
    Open();
    const double f = form->screen()->logicalDotsPerInch() / 106.0;
    // At a factor of exactly 1, scaled and unscaled places are the same and the checks below would
    // prove nothing.
    ASSERT_NE(f, 1.0);
    const Placement placements[] = {
        {"Memo1", 8, 95, 194, 195},       {"combo", 8, 20, 194, 22},
        {"t", 210, 24, 623, 198},         {"t2", 208, 248, 625, 198},
        {"Button1", 8, 416, 194, 31},     {"Button2", 8, 48, 196, 41},
        {"Button3", 8, 380, 89, 30},      {"Edit3", 8, 296, 148, 22},
        {"Edit4", 8, 324, 148, 22},       {"Edit5", 8, 352, 148, 22},
        {"Button4", 103, 380, 99, 30},    {"Edit6", 855, 28, 161, 22},
        {"Button5", 855, 50, 75, 23},     {"Memo2", 855, 79, 225, 114},
        {"Button6", 855, 258, 121, 25},   {"Edit7", 856, 230, 225, 22},
        {"Button7", 855, 199, 75, 25},    {"Button8", 982, 426, 75, 25},
        {"CheckBox1", 855, 409, 210, 17}, {"Edit9", 871, 429, 50, 22},
        {"Memo3", 856, 289, 222, 101},    {"CheckBox2", 855, 392, 210, 13},
    };
    for (const Placement& p : placements) {
        EXPECT_EQ(Find<QWidget>(p.name).geometry(), AtScreenResolution(p.x, p.y, p.w, p.h, f))
            << p.name;
    }
    // The controls' area, and the status line below it.
    EXPECT_EQ(form->size(), AtScreenResolution(0, 0, 1086, 459 + 22, f).size());
    // The font is sized in pixels and scaled like the controls: at 96 pixels per inch, 12 becomes
    // 10.87 and so 11.
    EXPECT_EQ(form->font().pixelSize(), std::lround(12 * f));
    EXPECT_EQ(form->windowTitle(), "Querying IGI-2 Server    ");
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(FormTest, InitialCaptionsAndStates) {
    Open();
    // Captions are compared exactly, so the trailing spaces in the table count.
    struct Caption {
        const char* name;
        const char* text;
        bool enabled;
    };
    const Caption captions[] = {
        {"Button1", "Help", true},
        {"Button2", "Pause", true},
        {"Button3", "Add  Server   ", true},
        {"Button4", "Remove Server", true},
        {"Button5", "Login: ", true},
        {"Button6", "Send Command   ", false},
        {"Button7", "Clear:   ", true},
        {"Button8", "OK", false},
        {"CheckBox1", "Repeat the above command   ", false},
        {"CheckBox2", "Hello new players  ", false},
    };
    for (const Caption& c : captions) {
        auto& button = Find<QAbstractButton>(c.name);
        EXPECT_EQ(button.text(), c.text) << c.name;
        EXPECT_EQ(button.isEnabled(), c.enabled) << c.name;
    }
    // Both boxes start checked although the table above has them disabled.
    EXPECT_TRUE(Find<QCheckBox>("CheckBox1").isChecked());
    EXPECT_TRUE(Find<QCheckBox>("CheckBox2").isChecked());
    EXPECT_EQ(Find<QLabel>("Label1").text(), "IGI");
    EXPECT_EQ(Find<QLabel>("Label2").text(), "CONSP");
    EXPECT_EQ(Find<QLabel>("Label6").text(), "Enter Rcon Pass [Optional] ");
    EXPECT_FALSE(Find<QLabel>("Label7").isEnabled());
    EXPECT_FALSE(Find<QLabel>("Label8").isEnabled());
    EXPECT_EQ(Find<QLineEdit>("Edit9").text(), "30");
    EXPECT_FALSE(Find<QLineEdit>("Edit9").isEnabled());
    EXPECT_FALSE(Find<QLineEdit>("Edit7").isEnabled());
    EXPECT_FALSE(Find<QLineEdit>("Edit1").isVisible());
    EXPECT_FALSE(Find<QLineEdit>("Edit2").isVisible());
    EXPECT_EQ(Find<QLineEdit>("Edit6").echoMode(), QLineEdit::Password);
    EXPECT_TRUE(Find<QPlainTextEdit>("Memo3").isEnabled());
    // 30000 ms is 30 seconds, the number Edit9 starts with.
    EXPECT_EQ(Timer("Timer2").Period(), 30000);
    EXPECT_FALSE(Timer("Timer2").Enabled());
    EXPECT_EQ(Timer("Timer3").Period(), 1000);
    EXPECT_FALSE(Timer("Timer3").Enabled());
}

TEST_F(FormTest, PollingRunsFromStartUpEveryTenMillisecondsFirst) {
    // Opened with false, the form is expected to have Timer1 running; the pause test relies on
    // this too.
    Open(false);
    EXPECT_TRUE(Timer("Timer1").Enabled());
    EXPECT_EQ(Timer("Timer1").Period(), 10);
    // Stopped so that no more polls start while the fixture is torn down.
    Timer("Timer1").SetEnabled(false);
}

TEST_F(FormTest, TeamTablesHaveHeadersAndFixedCells) {
    Open();
    const double f = form->screen()->logicalDotsPerInch() / 106.0;
    for (const char* name : {"t", "t2"}) {
        auto& grid = Find<QTableWidget>(name);
        EXPECT_EQ(grid.columnCount(), 7);
        EXPECT_EQ(grid.rowCount(), 29);
        for (int col = 0; col < 7; ++col) {
            EXPECT_EQ(grid.horizontalHeaderItem(col)->text().toStdString(), kTeamHeaders[col]);
            // The rectangle serves only to scale a cell of 85 by 15; its position is unused. Seven
            // columns of 85 take 595, which fits the 623 and 625 the tables are wide, so no
            // horizontal scroll bar is needed.
            EXPECT_EQ(grid.columnWidth(col), AtScreenResolution(0, 0, 85, 15, f).width());
        }
        EXPECT_EQ(grid.rowHeight(0), AtScreenResolution(0, 0, 85, 15, f).height());
        EXPECT_EQ(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
        // With this on, Tab would walk from cell to cell and the keyboard could not leave the
        // table by it.
        EXPECT_FALSE(grid.tabKeyNavigation());
        EXPECT_FALSE(grid.horizontalHeader()->sectionsClickable());
    }
}

TEST_F(FormTest, TabMovesFocusOutOfTextBoxesInLayoutOrder) {
    Open();
    form->activateWindow();
    // Focus and key presses reach a widget reliably only in the active window, so the test stops
    // here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto& memo = Find<QPlainTextEdit>("Memo3");
    memo.setFocus();
    QTest::keyClick(&memo, Qt::Key_Tab);
    // A plain text box inserts a tab character by default; an empty box shows that the key moved
    // the focus instead.
    EXPECT_TRUE(memo.toPlainText().isEmpty());
    // CheckBox2 is disabled until a login, so the order wraps to the first control.
    EXPECT_EQ(QApplication::focusWidget(), &Find<QWidget>("Memo1"))
        << QApplication::focusWidget()->objectName().toStdString();
    auto& edit = Find<QLineEdit>("Edit3");
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &Find<QWidget>("Edit4"));
}

TEST_F(FormTest, PauseAndResumeFollowTheSelectorText) {
    TForm1& f = Open(false);
    auto& button = Find<QPushButton>("Button2");
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(button.text(), "Start");
    EXPECT_FALSE(Timer("Timer1").Enabled());
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(button.text(), "Pause");
    EXPECT_TRUE(Timer("Timer1").Enabled());
    // This third click pauses again, so the next call is an attempt to resume.
    QTest::mouseClick(&button, Qt::LeftButton);

    Find<QComboBox>("combo").setEditText("");
    // With the selector empty, resuming is refused: one message appears, the caption stays "Start"
    // and the timer stays off.
    f.Button2Click();
    EXPECT_EQ(dialogs.messages, QStringList{"Select Server! "});
    EXPECT_EQ(button.text(), "Start");
    EXPECT_FALSE(Timer("Timer1").Enabled());
}

TEST_F(FormTest, HelpShowsItsMessage) {
    Open();
    QTest::mouseClick(&Find<QPushButton>("Button1"), Qt::LeftButton);
    // Asserted first because the next line reads the first message.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].toStdString(), kHelpText);
}

TEST_F(FormTest, CellMenuCopiesTheCellClickedLastWithEitherButton) {
    TForm1& f = Open();
    auto& copy1 = Find<QAction>("Kopiujdoschowka1");
    auto& copy2 = Find<QAction>("Kopiujdoschowka2");
    EXPECT_EQ(copy2.text(), "Copy To Clipboard");
    // A marker the copy must replace: with no cell clicked yet, the action still writes, and what
    // it writes is empty text.
    QApplication::clipboard()->setText("stale");
    copy1.trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "");

    // SetCell takes the column first and counts rows one higher than the grid does: column 1, row
    // 2 here is the cell clicked below at row 1, column 1.
    f.SetCell(Control::t, 1, 2, "Sniper Wolf");
    f.SetCell(Control::t2, 3, 4, "17");
    auto& t = Find<QTableWidget>("t");
    auto& t2 = Find<QTableWidget>("t2");
    // The viewport receives a table's mouse events, and visualRect gives places in its
    // coordinates.
    auto click = [](QTableWidget& grid, Qt::MouseButton button, int row, int col) {
        QTest::mouseClick(grid.viewport(), button, {},
                          grid.visualRect(grid.model()->index(row, col)).center());
    };
    click(t, Qt::LeftButton, 1, 1);
    // The first action's caption is the text of the cell clicked last, in whichever table.
    EXPECT_EQ(copy1.text(), "Sniper Wolf");
    EXPECT_EQ(PlainOf(t.toolTip()), "Sniper Wolf");

    // A right-click selects the cell under the pointer first: the menu offers and copies it.
    click(t2, Qt::RightButton, 3, 3);
    EXPECT_EQ(t2.currentRow(), 3);
    EXPECT_EQ(t2.currentColumn(), 3);
    EXPECT_EQ(copy1.text(), "17");
    EXPECT_EQ(PlainOf(t2.toolTip()), "17");
    for (QAction* copy : {&copy1, &copy2}) {
        // Reset before each action, so the second cannot pass on what the first one copied.
        QApplication::clipboard()->setText("stale");
        copy->trigger();
        EXPECT_EQ(QApplication::clipboard()->text(), "17");
    }
    // The right-click opened this menu; it is hidden so that the next click goes to a table and
    // not to an open popup.
    Find<QMenu>("p").hide();
    // Back in the first table, the copy must follow the latest click and not stay with the second
    // table's cell.
    click(t, Qt::RightButton, 1, 1);
    copy2.trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "Sniper Wolf");
    Find<QMenu>("p").hide();

    // An empty cell clears the caption and the hint, which still held "17" from the earlier click
    // in this table.
    click(t2, Qt::LeftButton, 4, 0);
    EXPECT_EQ(copy1.text(), "");
    EXPECT_EQ(t2.toolTip(), "");
    // A right-click on an empty cell still moves the selection, and copying replaces the "Sniper
    // Wolf" left on the clipboard with empty text.
    click(t, Qt::RightButton, 5, 2);
    EXPECT_EQ(t.currentRow(), 5);
    copy1.trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "");
    Find<QMenu>("p").hide();
}

}  // namespace
}  // namespace tallyhawk
