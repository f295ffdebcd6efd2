// The pop-up menu over a large actions.cfg: it opens at once while the file is read aside,
// saying so, then offers the actions; 100,000 lines it cannot read are one line in the console
// box, and the file is read again only when it changed.
#include <QMenu>
#include <QTest>

#include "SimFormFixture.h"

namespace tallyhawk {
namespace {

class MenuActionsReadTest : public SimFormTest {
  protected:
    QStringList MenuOnFirstRow() {
        auto& grid = Find<QTableWidget>("t");
        const QRect cell = grid.visualRect(grid.model()->index(0, 1));
        emit grid.customContextMenuRequested(cell.center());
        auto& menu = Find<QMenu>("p");
        menu.hide();
        QStringList texts;
        for (const QAction* entry : menu.actions()) {
            texts << (entry->isSeparator() ? QStringLiteral("---")
                                           : entry->text() + (entry->isEnabled() ? "" : " (off)"));
        }
        return texts;
    }
    int ConsoleLinesWith(const QString& text) const {
        return static_cast<int>(MemoLines("Memo2").filter(text).size());
    }
};

TEST_F(MenuActionsReadTest, ALargeFileIsReadAsideAndItsBadLinesToldOnce) {
    std::string bytes = "&Kick\tsv kick {number}\n";
    for (int i = 0; i < 100000; ++i) {
        bytes += "no tab\n";
    }
    WriteRawBytes(dir / "actions.cfg", bytes);
    TForm1& f = OpenLoggedIn();
    Server().SetRoster({{7, "Rusty", 5, 1, 40, 0, "192.0.2.14:2000"}});
    f.Timer1Timer();

    QElapsedTimer clock;
    clock.start();
    const QStringList first = MenuOnFirstRow();
    EXPECT_LT(clock.elapsed(), 1000) << "the menu does not wait for the file";
    EXPECT_EQ(first.mid(3, 2), (QStringList{"Reading actions.cfg\u2026 (off)", "Cop&y address"}));
    f.MenuRead().Finish();
    const QStringList second = MenuOnFirstRow();
    EXPECT_EQ(second.mid(3, 2), (QStringList{"&Kick Rusty", "Cop&y address"}));
    EXPECT_FALSE(second.join('|').contains("Reading"));
    EXPECT_EQ(ConsoleLinesWith("100000 lines (2, 3, 4, 5, 6, 7, 8, 9, 10, 11 and 99990 more)"), 1);
    MenuOnFirstRow();
    EXPECT_EQ(ConsoleLinesWith("cannot be read"), 1) << "unchanged: not told again";
}

}  // namespace
}  // namespace tallyhawk
