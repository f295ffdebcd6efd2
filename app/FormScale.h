#pragma once
// The window is laid out for 106 pixels per inch, as its places and sizes are given; at start it
// is scaled to the screen's resolution, fonts and table cells included.
class QWidget;

namespace tallyhawk {

inline constexpr double kDesignPixelsPerInch = 106.0;

// The screen's logical resolution over the design resolution.
double ScreenScale(const QWidget& form);
// Scales the form's client size, each control's place and size, the fonts and the team
// tables' cells by factor.
void ScaleForm(QWidget& form, double factor);

}  // namespace tallyhawk
