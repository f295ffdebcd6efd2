#pragma once
#include <QString>

namespace tallyhawk {

// Caption of every message box and of the error report.
inline const QString kApplicationTitle = QStringLiteral("Tallyhawk.      ");

// Ends the program once the running handler has returned to the event loop; no other handler
// runs after it.
void RequestTermination();

}  // namespace tallyhawk
