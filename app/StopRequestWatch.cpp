/*
 * Brings the system's stop requests into Qt's event loop: a notifier on the watched handle calls
 * Take, which notes the request and asks the program to end. Session-end messages come through the
 * native event filter instead and get the end work done before the filter returns.
 */
#include "app/StopRequestWatch.h"

#include <QCoreApplication>

#include "app/Application.h"
#include "os/SessionEnd.h"
#include "os/StopRequests.h"

#ifdef Q_OS_WIN
#include <QWinEventNotifier>
#else
#include <QSocketNotifier>
#endif

namespace tallyhawk {

StopRequestWatch::StopRequestWatch(QObject* parent) : QObject(parent) {
    const StopHandle handle = WatchStopRequests();
#ifdef Q_OS_WIN
    // Without a valid handle no notifier is made, but the native filter is still installed.
    if (handle != nullptr) {
        auto* notifier = new QWinEventNotifier(handle, this);
        connect(notifier, &QWinEventNotifier::activated, this, [this] { Take(); });
    }
#else
    if (handle >= 0) {
        auto* notifier = new QSocketNotifier(handle, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] { Take(); });
    }
#endif
    QCoreApplication::instance()->installNativeEventFilter(this);
}

StopRequestWatch::~StopRequestWatch() {
    // The application object may be gone before this one.
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

void StopRequestWatch::Take() {
    if (TakeStopRequests()) {
        requested_ = true;
        RequestTermination();
    }
}

bool StopRequestWatch::nativeEventFilter(const QByteArray&, void* message, qintptr*) {
    if (IsSessionEndMessage(message)) {
        RunProgramEndWork();
    }
    return false;  // Qt handles it as ever
}

}  // namespace tallyhawk
