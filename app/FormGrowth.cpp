#include "app/FormGrowth.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "app/TeamGrid.h"

namespace tallyhawk {

namespace {

using Part = FormGrowth::Part;
using Follow = FormGrowth::Follow;

// The laid-out places the others are judged by.
struct Landmarks {
    QRect t, t2, memo1, memo2, memo3;
    int formWidth = 0;
};

QRect BaseOf(const QWidget& form, const char* name) {
    const auto* widget = form.findChild<QWidget*>(QLatin1String(name));
    return widget != nullptr ? widget->geometry() : QRect();
}

int Bottom(const QRect& r) {
    return r.y() + r.height();
}

// The two tables share the middle's extra height evenly; on the right the console box takes
// two thirds of it and the commands to repeat the rest.
std::optional<Follow> Named(const QString& name) {
    if (name == QLatin1String("t")) {
        return Follow{false, true, Part::Upper, 1, 2};
    }
    if (name == QLatin1String("t2")) {
        return Follow{false, true, Part::Lower, 1, 2};
    }
    if (name == QLatin1String("Memo1")) {
        return Follow{false, false, Part::Whole, 1, 2};
    }
    if (name == QLatin1String("Memo2")) {
        return Follow{true, false, Part::Upper, 2, 3};
    }
    if (name == QLatin1String("Memo3")) {
        return Follow{true, false, Part::Lower, 2, 3};
    }
    return std::nullopt;
}

// Any other control follows the column it stands in and the box it stands below, so that one
// added to the layout later moves with its neighbours.
Follow ByPlace(const QRect& r, const Landmarks& at) {
    if (r.x() == 0 && r.width() >= at.formWidth) {
        return {false, true, Part::Bottom, 1, 2};  // the status line
    }
    if (r.x() + r.width() <= at.t.x()) {
        return {false, false, r.y() >= Bottom(at.memo1) ? Part::Bottom : Part::Stay, 1, 2};
    }
    if (r.x() >= at.t.x() + at.t.width()) {
        Part part = Part::Stay;
        if (r.y() >= Bottom(at.memo3)) {
            part = Part::Bottom;
        } else if (r.y() >= Bottom(at.memo2)) {
            part = Part::Between;
        }
        return {true, false, part, 2, 3};
    }
    // Between the tables' places: the round counts span the tables' width; what stands below
    // the lower table goes down with the window's bottom.
    Part part = Part::Stay;
    if (r.y() >= Bottom(at.t2)) {
        part = Part::Bottom;
    } else if (r.y() >= Bottom(at.t)) {
        part = Part::Between;
    }
    return {false, r.width() >= at.t.width(), part, 1, 2};
}

QRect PlaceFor(const QRect& base, const Follow& f, int dx, int dy) {
    const int cut = dy * f.shareNum / f.shareDen;
    int y = base.y();
    int h = base.height();
    switch (f.part) {
        case Part::Stay:
            break;
        case Part::Upper:
            h += cut;
            break;
        case Part::Between:
            y += cut;
            break;
        case Part::Lower:
            y += cut;
            h += dy - cut;
            break;
        case Part::Bottom:
            y += dy;
            break;
        case Part::Whole:
            h += dy;
            break;
    }
    return {base.x() + (f.moveX ? dx : 0), y, base.width() + (f.growW ? dx : 0), h};
}

}  // namespace

FormGrowth::FormGrowth(QWidget& form) : QObject(&form), form_(form), base_(form.size()) {
    const Landmarks at{BaseOf(form, "t"),     BaseOf(form, "t2"),    BaseOf(form, "Memo1"),
                       BaseOf(form, "Memo2"), BaseOf(form, "Memo3"), base_.width()};
    for (QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow()) {
            continue;  // menus and other windows place themselves
        }
        const QRect base = control->geometry();
        placed_.push_back(
            {control, base, Named(control->objectName()).value_or(ByPlace(base, at))});
    }
    form.installEventFilter(this);
}

void FormGrowth::Fit(QSize size) {
    const int dx = std::max(0, size.width() - base_.width());
    const int dy = std::max(0, size.height() - base_.height());
    for (const auto& [widget, base, follow] : placed_) {
        widget->setGeometry(PlaceFor(base, follow, dx, dy));
        if (auto* grid = qobject_cast<TeamGrid*>(widget)) {
            grid->WidenLastColumn(follow.growW ? dx : 0);
        }
    }
}

bool FormGrowth::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_ && event->type() == QEvent::Resize) {
        Fit(form_.size());
    }
    return false;
}

}  // namespace tallyhawk
