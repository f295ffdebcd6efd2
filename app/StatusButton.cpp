/*
 * Creates a flat text button, adds it to the status bar's permanent widgets and returns it for the
 * caller to connect; the bar owns it.
 */
#include "app/StatusButton.h"

#include <QStatusBar>

namespace tallyhawk {

QToolButton* AddStatusButton(QStatusBar& bar, const QString& text, const QString& name,
                             const QString& tip) {
    auto* button = new QToolButton(&bar);
    button->setText(text);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);  // the window's own controls keep their tab order
    bar.addPermanentWidget(button);
    return button;
}

}  // namespace tallyhawk
