#include "app/Application.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace tallyhawk {

void RequestTermination() {
    // Queued, so the handler that asks finishes first; quit is a no-op without a running loop.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

}  // namespace tallyhawk
