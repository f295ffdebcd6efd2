#pragma once
// A flat button at the status line's right end that opens one of the program's windows. It is
// as wide as its text, not as a dialog's button, whose styles ask for a minimum width: the
// status line's parts need the room.
#include <QString>
#include <QToolButton>

class QStatusBar;

namespace tallyhawk {

QToolButton* AddStatusButton(QStatusBar& bar, const QString& text, const QString& name,
                             const QString& tip);

}  // namespace tallyhawk
