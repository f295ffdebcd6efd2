#include "app/StatusButton.h"

#include <QFontMetrics>
#include <QStatusBar>

namespace tallyhawk {

QPushButton* AddStatusButton(QStatusBar& bar, const QString& text, const QString& name,
                             const QString& tip) {
    auto* button = new QPushButton(text, &bar);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);  // the window's own controls keep their tab order
    // the text and half an em on each side, in the button's own (scaled) font
    const QFontMetrics metrics(button->font());
    button->setFixedWidth(metrics.horizontalAdvance(text) + metrics.horizontalAdvance('M'));
    bar.addPermanentWidget(button);
    return button;
}

}  // namespace tallyhawk
