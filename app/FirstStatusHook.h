#pragma once
// Measurement hook for the benchmarks and the real-window test, inert unless the environment
// variable TALLYHAWK_EXIT_AFTER_FIRST_STATUS is set: once the first server information is shown
// it prints when that happened and what the window shows, then ends the program.
#include <QElapsedTimer>

class QWidget;

namespace tallyhawk {

void ArmFirstStatusHook(QWidget& form, const QElapsedTimer& sinceMain);

}  // namespace tallyhawk
