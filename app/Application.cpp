#include "app/Application.h"

#include <QCoreApplication>
#include <cstdlib>
#include <map>
#include <thread>
#include <utility>

#include "app/HeldEvents.h"
#include "os/StopRequests.h"

namespace tallyhawk {

namespace {

// Namespace-scope, so built before main: exit() destroys it only after the handler it runs.
std::map<int, std::function<void()>> endWork;
int nextEndWork = 0;
QtMessageHandler passOn = nullptr;
std::thread::id windowThread;

// The work belongs to the window's thread: an end on another thread leaves it alone rather than
// race the window.
void RunOnTheWindowThread() {
    if (std::this_thread::get_id() == windowThread) {
        RunProgramEndWork();
    }
}

void RunAtExit() {
    RunOnTheWindowThread();
}

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        RunOnTheWindowThread();  // Qt aborts once the message is passed on
    }
    passOn(type, context, text);
}

}  // namespace

void RequestTermination() {
    // Once the handler that asks has returned, and before any held input or tick; quit is a
    // no-op without a running loop.
    held::Close([] { QCoreApplication::quit(); });
}

ProgramEndWork::ProgramEndWork(std::function<void()> work) : id_(nextEndWork++) {
    endWork.emplace(id_, std::move(work));
}

ProgramEndWork::~ProgramEndWork() {
    endWork.erase(id_);
}

void RunProgramEndWork() {
    // Taken first: a fatal message inside the work must not run it again.
    std::map<int, std::function<void()>> work;
    work.swap(endWork);
    for (auto& [id, write] : work) {
        try {
            write();
        } catch (...) {
            // on the way out: nothing left to tell
        }
    }
    StopRequestsHandled();
}

void RunProgramEndWorkOnExit() {
    static bool done = false;
    if (!done) {
        done = true;
        windowThread = std::this_thread::get_id();
        std::atexit(&RunAtExit);
        passOn = qInstallMessageHandler(&OnMessage);
    }
}

}  // namespace tallyhawk
