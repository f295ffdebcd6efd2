// The window grown beyond its laid-out size: the tables and the boxes take the room, the IP
// column the tables' width, and at the laid-out size everything is where it was.
#include <QHeaderView>
#include <QStatusBar>
#include <QTest>
#include <map>

#include "FormFixture.h"

namespace tallyhawk {
namespace {

constexpr int kWider = 320;
constexpr int kTaller = 240;

std::map<QString, QRect> Places(const QWidget& form) {
    std::map<QString, QRect> places;
    for (const QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isWindow()) {
            places[control->objectName()] = control->geometry();
        }
    }
    return places;
}

void ResizeTo(QWidget& form, QSize size) {
    form.resize(size);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.size() == size; }, 2000));
}

class ResizeTest : public FormTest {
  protected:
    QRect At(const char* name) const { return Find<QWidget>(name).geometry(); }
};

TEST_F(ResizeTest, GrowingGivesTheRoomToTablesAndBoxesAndShrinkingBackRestoresEveryPlace) {
    Open();
    const QSize laidOut = form->size();
    const std::map<QString, QRect> before = Places(*form);
    ResizeTo(*form, laidOut + QSize(kWider, kTaller));
    const std::map<QString, QRect> grown = Places(*form);
    auto was = [&](const char* name) { return before.at(QString::fromLatin1(name)); };
    auto now = [&](const char* name) { return grown.at(QString::fromLatin1(name)); };

    for (const char* table : {"t", "t2"}) {
        EXPECT_EQ(now(table).width(), was(table).width() + kWider) << table;
    }
    EXPECT_EQ(now("t").height() + now("t2").height(),
              was("t").height() + was("t2").height() + kTaller);
    EXPECT_GT(now("t").height(), was("t").height());
    EXPECT_GT(now("t2").height(), was("t2").height());
    auto taller = [&](const char* name) { return now(name).height() - was(name).height(); };
    EXPECT_GT(taller("Memo2"), taller("Memo3"));  // the console box most
    EXPECT_GT(taller("Memo3"), 0);
    EXPECT_EQ(taller("Memo1"), kTaller);
    EXPECT_EQ(now("Memo2").height() + now("Memo3").height(),
              was("Memo2").height() + was("Memo3").height() + kTaller);
    EXPECT_EQ(now("Memo2").width(), was("Memo2").width());
    // The left column keeps its width; the right one moves with the right edge.
    for (const char* name : {"Memo1", "combo", "Button2", "Edit3", "Button4", "Button1"}) {
        EXPECT_EQ(now(name).x(), was(name).x()) << name;
        EXPECT_EQ(now(name).width(), was(name).width()) << name;
    }
    for (const char* name : {"Edit6", "Memo2", "Edit7", "Memo3", "CheckBox2", "Button8"}) {
        EXPECT_EQ(now(name).x(), was(name).x() + kWider) << name;
    }
    for (const char* name : {"Button1", "Button8", "CheckBox1", "CheckBox2", "StatusBar1"}) {
        EXPECT_EQ(now(name).y(), was(name).y() + kTaller) << name;
    }
    EXPECT_EQ(now("StatusBar1").bottom(), form->height() - 1);
    EXPECT_EQ(now("StatusBar1").width(), form->width());
    // Controls apart at the laid-out size stay apart, and the right ones stay inside.
    for (const auto& [a, wasA] : before) {
        EXPECT_LE(grown.at(a).right(), form->width() - 1) << a.toStdString();
        for (const auto& [b, wasB] : before) {
            if (a < b && !wasA.intersects(wasB)) {
                EXPECT_FALSE(grown.at(a).intersects(grown.at(b)))
                    << a.toStdString() << " " << b.toStdString();
            }
        }
    }

    ResizeTo(*form, laidOut);
    EXPECT_EQ(Places(*form), before);
    EXPECT_EQ(Find<QTableWidget>("t").columnWidth(6), Find<QTableWidget>("t").columnWidth(5));
    // Smaller than laid out, the controls keep their places, as ever.
    ResizeTo(*form, laidOut - QSize(100, 100));
    EXPECT_EQ(Places(*form), before);
}

TEST_F(ResizeTest, TheIpColumnTakesTheTablesExtraWidthAndShowsALongAddressWhole) {
    TForm1& f = Open();
    const std::string address = "#12 255.255.255.255:65535";
    for (const Control grid : {Control::t, Control::t2}) {
        f.SetCell(grid, 6, 1, address);
    }
    const QSize laidOut = form->size();
    // What the cell needs to show its text without eliding it, as the table draws it: its
    // text, the cell's margins and the grid line.
    auto needs = [](QTableWidget& grid) {
        return grid.sizeHintForIndex(grid.model()->index(0, 6)).width() + 1;
    };
    auto& t = Find<QTableWidget>("t");
    ASSERT_LT(t.columnWidth(6), needs(t));  // cut at the laid-out size

    ResizeTo(*form, laidOut + QSize(kWider, 0));
    for (const char* name : {"t", "t2"}) {
        auto& grid = Find<QTableWidget>(name);
        for (int col = 0; col < 6; ++col) {
            EXPECT_EQ(grid.columnWidth(col), t.horizontalHeader()->defaultSectionSize());
        }
        EXPECT_EQ(grid.columnWidth(6), grid.columnWidth(0) + kWider) << name;
        EXPECT_GE(grid.columnWidth(6), needs(grid)) << name;
        EXPECT_LE(grid.columnViewportPosition(6) + grid.columnWidth(6), grid.viewport()->width())
            << name;
    }
}

TEST_F(ResizeTest, TheWindowCanBeMaximised) {
    Open();
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form->minimumSize(), QSize(0, 0));
    EXPECT_EQ(form->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

}  // namespace
}  // namespace tallyhawk
