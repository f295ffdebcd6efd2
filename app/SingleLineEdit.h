#pragma once
// One-line edits that behave like the platform's single-line edit: text pasted or dropped into
// one is cut at its first line break (CR or LF), so no line break can reach config.cfg or a
// datagram, and there is no length limit on what is typed.
class QLineEdit;

namespace tallyhawk {

void MakeSingleLine(QLineEdit& edit);

}  // namespace tallyhawk
