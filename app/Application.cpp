#include "app/Application.h"

#include <QCoreApplication>

#include "app/HeldEvents.h"

namespace tallyhawk {

void RequestTermination() {
    // Once the handler that asks has returned, and before any held input or tick; quit is a
    // no-op without a running loop.
    held::Close([] { QCoreApplication::quit(); });
}

}  // namespace tallyhawk
