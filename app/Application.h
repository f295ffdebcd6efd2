#pragma once
#include <QString>
#include <functional>

namespace tallyhawk {

// Caption of every message box and of the error report.
inline const QString kApplicationTitle = QStringLiteral("Tallyhawk.      ");

// Ends the program once the running handler has returned to the event loop; no other handler
// runs after it.
void RequestTermination();

// What must be written before the program ends, however it ends: the window's last lines. Held
// while it lives; run once by RunProgramEndWork.
class ProgramEndWork {
  public:
    explicit ProgramEndWork(std::function<void()> work);
    ~ProgramEndWork();
    ProgramEndWork(const ProgramEndWork&) = delete;
    ProgramEndWork& operator=(const ProgramEndWork&) = delete;

  private:
    int id_;
};

// Runs the work held now, each once, and tells a console that waits (os/StopRequests.h) that it
// is done.
void RunProgramEndWork();

// Ends that skip the window's own end still run the work when they come on the window's thread:
// exit() (Qt's X11 platform calls it when the connection to the X server breaks), a fatal
// message of Qt's before it aborts. Called once, on the window's thread, after the application
// object exists.
void RunProgramEndWorkOnExit();

}  // namespace tallyhawk
