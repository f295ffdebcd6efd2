// The team tables' header row shows its texts whole, descenders and accents included, in every
// style at every scale: what the header paints of a text is what the text paints unclipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <ostream>

#include "app/FormScale.h"
#include "app/TeamGrid.h"

namespace tallyhawk {
namespace {

constexpr int kPing = 4;  // "Ping": a descender, the text the Windows styles clipped to "Pinn"

// Height of the band of rows where two images of one size differ: the ink of what one adds.
int InkHeight(const QImage& with, const QImage& without, const QRect& area) {
    int top = -1;
    int bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

QImage Shot(QHeaderView& header) {
    return header.grab().toImage();
}

// The text's ink drawn with the font on a canvas far larger than the text.
int UnclippedInkHeight(const QString& text, const QFont& font) {
    QImage blank(400, 200, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    QImage inked = blank;
    QPainter painter(&inked);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(10, 50, 380, 100), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.end();
    return InkHeight(inked, blank, blank.rect());
}

struct Look {
    const char* style;
    double scale;    // the screen's resolution over the design's 106 pixels per inch
    int fontPixels;  // at the design resolution; the window's is 12
};

void PrintTo(const Look& look, std::ostream* out) {
    *out << look.style << " at " << look.scale << " with " << look.fontPixels << " px";
}

// The program's style is the application's, as -style or the platform chose it.
class HeaderRowTest : public testing::TestWithParam<Look> {
  protected:
    void SetUp() override {
        ASSERT_NE(QApplication::setStyle(QString::fromLatin1(GetParam().style)), nullptr);
    }
    void TearDown() override { QApplication::setStyle(before_); }

  private:
    QString before_ = QApplication::style()->name();
};

TEST_P(HeaderRowTest, TextsShowWhole) {
    const Look look = GetParam();
    QWidget form;
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(look.fontPixels);
    form.setFont(font);
    auto* grid = new TeamGrid(&form);
    grid->setGeometry(0, 0, 623, 198);
    ScaleForm(form, look.scale);
    const QString texts[] = {"ID", "Name", "Kills    ", "Dies ", "Ping", "Team", "IP"};
    for (int col = 0; col < 7; ++col) {
        SetGridCell(*grid, col, 0, texts[col]);
    }
    form.show();
    QHeaderView& header = *grid->horizontalHeader();

    EXPECT_GE(header.height(), grid->rowHeight(0)) << "the header row is lower than a player row";
    const QImage inked = Shot(header);
    SetGridCell(*grid, kPing, 0, QString());
    const QImage blank = Shot(header);
    const QRect section(header.sectionViewportPosition(kPing), 0, header.sectionSize(kPing),
                        header.height());
    EXPECT_EQ(InkHeight(inked, blank, section), UnclippedInkHeight("Ping", header.font()))
        << look.style << " at " << look.scale << " with " << look.fontPixels << " px: header row "
        << header.height() << " px, player row " << grid->rowHeight(0);
}

// 96 / 106: the usual screen; 1.5 and 2: high resolutions. 12 px is the window's font; 18 px
// stands for a font taller than the row.
INSTANTIATE_TEST_SUITE_P(StylesAndScales, HeaderRowTest,
                         testing::Values(Look{"Windows", 96.0 / 106.0, 12},
                                         Look{"Windows", 1.0, 12}, Look{"Windows", 1.5, 12},
                                         Look{"Windows", 2.0, 12}, Look{"Fusion", 96.0 / 106.0, 12},
                                         Look{"Fusion", 1.0, 12}, Look{"Fusion", 2.0, 12},
                                         Look{"Windows", 1.0, 18}, Look{"Fusion", 1.0, 18}));

}  // namespace
}  // namespace tallyhawk
