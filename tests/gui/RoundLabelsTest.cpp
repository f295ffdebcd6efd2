// The round counts come from the server as any text: each label shows it on one line inside
// its own box, and the tables beside them keep their clicks.
#include <QAction>
#include <QImage>
#include <QTest>

#include "SimFormFixture.h"
#include "app/OneLineLabel.h"
#include "support/StatusReplyBuilder.h"

namespace tallyhawk {
namespace {

// The rows of the form's pixels inside box that differ from the box's top-left pixel.
std::pair<int, int> InkRows(QWidget& form, const QRect& box) {
    const QImage image = form.grab(box).toImage();
    const QRgb background = image.pixel(0, 0);
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

TEST_F(SimFormTest, RoundCountsShowOneLineInTheirOwnBoxes) {
    TForm1& f = OpenOnSim();
    StatusReplyBuilder reply;
    reply.Players = NumberedPlayers(4);
    reply.ScoreT0 = "3\r\n1   Fake   99\n2   Fake   98\r\n3   Fake   97";
    reply.ScoreT1 = std::string(200, '7');
    Server().SetStatusOverride(reply.Build());
    auto& label1 = Find<OneLineLabel>("Label1");
    auto& label2 = Find<OneLineLabel>("Label2");
    const QRect box1 = label1.geometry();
    const QRect box2 = label2.geometry();
    f.Timer1Timer();

    // The texts stay exact; only what is shown is one line.
    EXPECT_EQ(label1.text().toStdString(), "IGI - Number  Of   Rounds  : " + reply.ScoreT0);
    EXPECT_EQ(label2.text().toStdString(), "Conspiracy - Number Of Rounds: " + reply.ScoreT1);
    EXPECT_EQ(label1.geometry(), box1);
    EXPECT_EQ(label2.geometry(), box2);
    auto& t = Find<QTableWidget>("t");
    auto& t2 = Find<QTableWidget>("t2");
    const QRect consoleColumn = Find<QWidget>("Memo2").geometry();
    for (const QRect& box : {label1.geometry(), label2.geometry()}) {
        EXPECT_FALSE(box.intersects(t.geometry()));
        EXPECT_FALSE(box.intersects(t2.geometry()));
        EXPECT_LT(box.right(), consoleColumn.left());
    }
    for (OneLineLabel* label : {&label1, &label2}) {
        SCOPED_TRACE(label->objectName().toStdString());
        const auto [first, last] = InkRows(f, label->geometry());
        ASSERT_GE(first, 0) << "nothing shown";
        EXPECT_LE(last - first + 1, label->fontMetrics().height()) << "more than one line";
    }
    // A click on the first IGI row, just below the label, selects it.
    const QRect row = t.visualRect(t.model()->index(0, 1));
    const QPoint at = t.viewport()->mapTo(&f, row.center());
    QWidget* under = f.childAt(at);
    ASSERT_EQ(under, t.viewport());
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&f, at));
    EXPECT_EQ(t.currentRow(), 0);
    EXPECT_EQ(Find<QAction>("Kopiujdoschowka1").text(), Cell("t", 1, 1));
}

TEST(OneLineTest, LineBreaksAndTabsBecomeBlanks) {
    const std::pair<QString, QString> cases[] = {
        {"3", "3"},
        {"a\r\nb", "a  b"},
        {"a\nb\rc\td", "a b c d"},
        {QString("a") + QChar::LineSeparator + "b" + QChar::ParagraphSeparator, "a b "},
        {"a  b", "a  b"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(OneLine(text), shown) << text.toStdString();
    }
}

}  // namespace
}  // namespace tallyhawk
