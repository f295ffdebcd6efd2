#pragma once
// The system's requests to end (os/StopRequests.h: SIGTERM, SIGINT, SIGHUP, the console's
// events) end the program as a window close does, once the running handler has returned; its
// last lines are written on the way out. Windows' end of the session cannot wait for that: the
// last lines are written while its message is handled (os/SessionEnd.h).
#include <QAbstractNativeEventFilter>
#include <QObject>

namespace tallyhawk {

class StopRequestWatch : public QObject, public QAbstractNativeEventFilter {
  public:
    // Installs the handlers and watches them from the application's event loop.
    explicit StopRequestWatch(QObject* parent = nullptr);
    ~StopRequestWatch() override;
    StopRequestWatch(const StopRequestWatch&) = delete;
    StopRequestWatch& operator=(const StopRequestWatch&) = delete;

    // A request came (also one before any event loop ran, which quit could not end).
    bool Requested() const { return requested_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    void Take();

    bool requested_ = false;
};

}  // namespace tallyhawk
