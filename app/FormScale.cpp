/*
 * Fits a fixed-size layout to the current screen: ScreenScale yields the factor, and ScaleForm
 * multiplies the form's font, its direct children's geometry and its own size by it. It works from
 * the current values, so calling it twice compounds the factor.
 */
#include "app/FormScale.h"

#include <QHeaderView>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "app/TeamGrid.h"

namespace tallyhawk {

namespace {

int Scaled(int length, double factor) {
    return static_cast<int>(std::lround(length * factor));
}

QRect Scaled(const QRect& r, double factor) {
    return {Scaled(r.x(), factor), Scaled(r.y(), factor), Scaled(r.width(), factor),
            Scaled(r.height(), factor)};
}

void ScaleFont(QWidget& widget, double factor) {
    QFont font = widget.font();
    // A font sized in points reports a pixel size of -1 and is left alone.
    if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(1, Scaled(font.pixelSize(), factor)));
        widget.setFont(font);
    }
}

void ScaleCells(TeamGrid& grid, double factor) {
    QHeaderView& header = *grid.horizontalHeader();
    header.setDefaultSectionSize(Scaled(header.defaultSectionSize(), factor));
    QHeaderView& rows = *grid.verticalHeader();
    rows.setDefaultSectionSize(Scaled(rows.defaultSectionSize(), factor));
    grid.FitHeaderRow();
}

}  // namespace

double ScreenScale(const QWidget& form) {
    const QScreen* screen = form.screen();
    return screen != nullptr ? screen->logicalDotsPerInch() / kDesignPixelsPerInch : 1.0;
}

void ScaleForm(QWidget& form, double factor) {
    // Within half a percent of 1 nothing is touched. A 96 dpi screen gives 96 / 106 = 0.906, which
    // turns a width of 200 into 181.
    if (std::abs(factor - 1.0) < 0.005) {
        return;
    }
    ScaleFont(form, factor);
    for (QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        control->setGeometry(Scaled(control->geometry(), factor));
        if (auto* grid = qobject_cast<TeamGrid*>(control)) {
            ScaleCells(*grid, factor);
        }
    }
    form.resize(Scaled(form.width(), factor), Scaled(form.height(), factor));
}

}  // namespace tallyhawk
