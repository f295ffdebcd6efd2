#pragma once
#include <QStringList>

class QPlainTextEdit;

namespace tallyhawk {

// The lines as the user typed them, one per line break (Enter, or Shift+Enter, which the box
// keeps inside a paragraph), however the box wraps them on screen; a last empty line is not
// counted.
QStringList TypedLines(const QPlainTextEdit& box);

}  // namespace tallyhawk
