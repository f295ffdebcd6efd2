#pragma once
#include <QStringList>

class QPlainTextEdit;

namespace tallyhawk {

// The lines as the box shows them: each paragraph wrapped at the box's width; a last empty
// line is not counted.
QStringList DisplayLines(const QPlainTextEdit& box);

}  // namespace tallyhawk
