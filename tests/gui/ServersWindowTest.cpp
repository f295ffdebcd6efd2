// The Servers window offscreen: sorted by a click on a column, a row chosen by Enter or a double
// click whatever the order, rows that come and go under a current row that stays on its server,
// ages that move on, and its columns kept between runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <memory>

#include "ScratchSettings.h"
#include "app/ServersWindow.h"
#include "program/ServerCells.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;

// Hands the window rows and a chosen "now" through SetRows, works it with mouse and key events,
// and reads the result back from the table's model and the ServerChosen signal. No server is
// involved: ages come only from the moments passed in. Row numbers follow the order shown, whereas
// the signal carries ServerRow::Index, the entry's place in the list, and the tests sort the rows
// so that the two differ. Columns and sorting are kept in the settings folder, which therefore has
// to be set before a window is made and left alone until it is destroyed.
const Moment kStart = Moment::Now();

// Moves both clocks by the same amount, so At(5s) is five seconds after kStart on either.
Moment At(std::chrono::seconds after) {
    return {kStart.Wall + after, kStart.Steady + after};
}

ServerRow Row(int index, const std::string& name, int players) {
    ServerRow row;
    row.Index = index;
    row.Name = name;
    row.Address = "127.0.0.1:" + std::to_string(26001 + index);
    row.Players = players;
    row.MaxPlayers = players < 0 ? -1 : 100;
    row.Map = players < 0 ? "" : "Timberland";
    row.Watched = players < 0 ? -1 : 0;
    if (players >= 0) {
        row.LastReply = At(0s);
        row.RoundTrip = 20ms;
    }
    return row;
}

// s00 ... s<n-1>, entry k with k % 7 players.
std::vector<ServerRow> Many(int n) {
    std::vector<ServerRow> rows;
    for (int k = 0; k < n; ++k) {
        // The leading zero keeps the order by name equal to the order of the entries: s09 comes
        // before s10.
        rows.push_back(Row(k, (k < 10 ? "s0" : "s") + std::to_string(k), k % 7));
    }
    return rows;
}

class ServersWindowTest : public testing::Test {
  protected:
    ServersWindowTest() { UseSettingsFolder(settingsDir.Path()); }
    ~ServersWindowTest() override {
        // Destroying a window can save its columns, so it has to go while its own settings folder
        // is still set.
        window.reset();
        UseSettingsFolder(RunSettingsFolder());
    }

    ServersWindow& Open() {
        // The new window is built before the old one is destroyed. A test that wants to read back
        // what the old one saved must reset it first.
        window = std::make_unique<ServersWindow>(nullptr);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    QTableView& Table() const {
        auto* table = window->findChild<QTableView*>(QStringLiteral("Servers"));
        EXPECT_NE(table, nullptr);
        return *table;
    }

    QString Cell(int row, ServerColumn column) const {
        return Table().model()->index(row, static_cast<int>(column)).data().toString();
    }

    QStringList Column(ServerColumn column) const {
        QStringList cells;
        for (int row = 0; row < Table().model()->rowCount(); ++row) {
            cells << Cell(row, column);
        }
        return cells;
    }

    void ClickHeader(ServerColumn column) const {
        QHeaderView* header = Table().horizontalHeader();
        const int col = static_cast<int>(column);
        // The middle of the section, since a press near its edge would start a resize instead of a
        // sort. The event goes to the viewport, where the header takes its mouse input.
        const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    void Press(Qt::Key key) const { QTest::keyClick(&Table(), key); }

    TempDir settingsDir;
    std::unique_ptr<ServersWindow> window;
};

TEST_F(ServersWindowTest, SortedByPlayersEnterOnTheTopRowChoosesItsEntry) {
    ServersWindow& w = Open();
    EXPECT_EQ(w.windowTitle(), "Servers");
    w.SetRows({Row(0, "Nine", 9), Row(1, "Hundred", 100), Row(2, "Silent", -1), Row(3, "Ten", 10)},
              At(3s));
    EXPECT_EQ(Column(ServerColumn::Name), (QStringList{"Nine", "Hundred", "Silent", "Ten"}));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(QApplication::focusWidget(), &Table());  // keyboard first

    ClickHeader(ServerColumn::Players);
    // The first click may sort either way; if it was ascending, that order is checked too and a
    // second click turns it round. Numbers are compared, not text, which would put "9/100" after
    // "100/100". The silent server stays last in both orders.
    if (Table().horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder) {
        EXPECT_EQ(Column(ServerColumn::Players), (QStringList{"9/100", "10/100", "100/100", "-"}));
        ClickHeader(ServerColumn::Players);
    }
    ASSERT_EQ(Table().horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(Column(ServerColumn::Players), (QStringList{"100/100", "10/100", "9/100", "-"}));

    QSignalSpy chosen(&w, &ServersWindow::ServerChosen);
    Table().setFocus();
    // Going to the end first makes sure that Home really moves the current row to the top.
    QTest::keyClick(&Table(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&Table(), Qt::Key_Home, Qt::ControlModifier);
    Press(Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    // The top row is "Hundred", entry 1 of the list. Taking the signal out empties the spy, so the
    // next count starts from zero again.
    EXPECT_EQ(chosen.takeFirst().at(0).toInt(), 1);
    Press(Qt::Key_Down);
    Press(Qt::Key_Enter);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toInt(), 3);
    EXPECT_TRUE(w.isVisible());  // Enter chooses; it does not close the window

    const QRect third = Table().visualRect(Table().model()->index(2, 0));
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, {}, third.center());
    // The single click before it must not choose: the count is 1 after both. The third row is
    // "Nine", entry 0.
    QTest::mouseDClick(Table().viewport(), Qt::LeftButton, {}, third.center());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toInt(), 0);
}

TEST_F(ServersWindowTest, RowsComeAndGoUnderACurrentRowThatStaysOnItsServer) {
    Open();
    window->SetRows(Many(80), At(1s));
    ClickHeader(ServerColumn::Name);
    if (Table().horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder) {
        ClickHeader(ServerColumn::Name);  // s79 first
    }
    ASSERT_EQ(Cell(0, ServerColumn::Name), "s79");
    Table().setFocus();
    QTest::keyClick(&Table(), Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 40; ++i) {
        Press(Qt::Key_Down);
    }
    ASSERT_EQ(Table().currentIndex().row(), 40);
    // In descending order row r holds s(79 - r), so 40 steps down from s79 lead to s39.
    ASSERT_EQ(Cell(40, ServerColumn::Name), "s39");
    QScrollBar* scroll = Table().verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    // Set after the key presses, which scroll by themselves to keep the current row in view.
    scroll->setValue(scroll->maximum() / 2);
    const int down = scroll->value();

    // Entries 3 and 70 are removed (the later ones move up in config.cfg), one is added, and
    // s39's players change.
    std::vector<ServerRow> rows = Many(80);
    // The higher position goes first; erasing 3 first would move s70 to position 69.
    rows.erase(rows.begin() + 70);
    rows.erase(rows.begin() + 3);
    for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
        rows[static_cast<std::size_t>(k)].Index = k;
    }
    // With s03 gone, s39 has moved from 39 to 38; the loss of s70 lies behind it and does not
    // count.
    rows[38].Players = 42;
    rows.push_back(Row(78, "s85", 1));
    window->SetRows(rows, At(2s));

    const int current = Table().currentIndex().row();
    EXPECT_EQ(Cell(current, ServerColumn::Name), "s39");
    EXPECT_EQ(Cell(current, ServerColumn::Players), "42/100");
    // Forty rows stood above s39, s40 to s79; one went and one came, so it is still row 40.
    EXPECT_EQ(current, 40);  // s85 came above it, s70 went
    EXPECT_EQ(Cell(0, ServerColumn::Name), "s85");
    EXPECT_EQ(Table().model()->rowCount(), 79);
    EXPECT_FALSE(Column(ServerColumn::Name).contains("s03"));
    EXPECT_EQ(scroll->value(), down);
    QSignalSpy chosen(window.get(), &ServersWindow::ServerChosen);
    Press(Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toInt(), 38);  // its index in the shorter list
}

TEST_F(ServersWindowTest, AgesAndStatesMoveOnWithNow) {
    Open();
    std::vector<ServerRow> rows = {Row(0, "Clan Night", 4), Row(1, "Never", -1)};
    rows[0].LoggedIn = true;
    // The row's last reply stays at 0 s and only "now" moves. Ages are cut down to whole units: 75
    // s is 1 min and 7300 s is 2 h. An old reply outweighs the login, so the state turns to
    // "silent" somewhere between 8 s and 75 s.
    const std::pair<std::chrono::seconds, QStringList> moments[] = {
        {5s, {"5 s ago", "logged in"}},
        {8s, {"8 s ago", "logged in"}},
        {75s, {"1 min ago", "silent"}},
        {7300s, {"2 h ago", "silent"}},
    };
    for (const auto& [now, cells] : moments) {
        window->SetRows(rows, At(now));
        EXPECT_EQ((QStringList{Cell(0, ServerColumn::LastReply), Cell(0, ServerColumn::State)}),
                  cells)
            << now.count();
        EXPECT_EQ(Cell(1, ServerColumn::LastReply), "-");
    }
}

// Closed, or still open when the program ends.
TEST_F(ServersWindowTest, ColumnsAndSortAreKeptBetweenRuns) {
    for (const bool close : {true, false}) {
        // A folder for each round, so that the second does not find the columns saved by the
        // first.
        UseSettingsFolder((settingsDir / (close ? "closed" : "open")));
        Open();
        window->SetRows({Row(0, "b", 1), Row(1, "a", 2)}, At(1s));
        ClickHeader(ServerColumn::Name);
        const Qt::SortOrder order = Table().horizontalHeader()->sortIndicatorOrder();
        const QStringList sorted = Column(ServerColumn::Name);
        // The rows arrive as b, a. If sorting gave that same order, the check after reopening
        // could not tell a kept sort from none.
        ASSERT_NE(sorted, (QStringList{"b", "a"}));
        Table().horizontalHeader()->resizeSection(static_cast<int>(ServerColumn::Map), 333);
        window->resize(900, 500);
        if (close) {
            window->close();
        }
        // In the round without close(), this destruction is the only occasion to save.
        window.reset();

        Open();
        window->SetRows({Row(0, "b", 1), Row(1, "a", 2)}, At(1s));
        QHeaderView* header = Table().horizontalHeader();
        EXPECT_EQ(header->sectionSize(static_cast<int>(ServerColumn::Map)), 333) << close;
        EXPECT_EQ(header->sortIndicatorSection(), static_cast<int>(ServerColumn::Name)) << close;
        EXPECT_EQ(header->sortIndicatorOrder(), order) << close;
        EXPECT_EQ(Column(ServerColumn::Name), sorted) << close;
        EXPECT_EQ(window->size(), QSize(900, 500)) << close;
        window.reset();
    }
}

// Nothing saved: config.cfg's order, and columns as wide as the font makes them.
TEST_F(ServersWindowTest, AFirstRunFollowsTheFileAndTheFont) {
    const QFont font = QApplication::font();
    Open();
    window->SetRows({Row(0, "b", 1), Row(1, "a", 2), Row(2, "c", 3)}, At(1s));
    EXPECT_EQ(Column(ServerColumn::Name), (QStringList{"b", "a", "c"}));
    const int narrow = Table().horizontalHeader()->sectionSize(0);
    const int wide = window->width();
    // Must go before the folder changes, or its widths could be saved where the next window looks
    // for them.
    window.reset();
    QFont large = font;
    // A font set in pixels reports a point size of -1, so it has to be doubled in pixels.
    if (font.pointSizeF() > 0) {
        large.setPointSizeF(font.pointSizeF() * 2);
    } else {
        large.setPixelSize(font.pixelSize() * 2);
    }
    QApplication::setFont(large);
    UseSettingsFolder(settingsDir / "large");  // a first run too
    Open();
    // Put back before the assertions, since a failed ASSERT leaves the test at once and would pass
    // the large font on to later tests.
    QApplication::setFont(font);
    // Compares the sizes really used: if the platform could not enlarge the font, the widths below
    // would prove nothing.
    ASSERT_GT(QFontInfo(large).pixelSize(), QFontInfo(font).pixelSize())
        << font.toString().toStdString();
    EXPECT_GT(Table().horizontalHeader()->sectionSize(0), narrow * 3 / 2);
    EXPECT_GT(window->width(), wide * 3 / 2);
}

}  // namespace
}  // namespace tallyhawk
