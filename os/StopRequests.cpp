#include "os/StopRequests.h"

#ifdef _WIN32
#include "os/WindowsApi.h"
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>
#endif

namespace tallyhawk {

#ifdef _WIN32

namespace {

HANDLE requested = nullptr;  // manual reset: set until taken
HANDLE handled = nullptr;    // manual reset: set once the last lines are written

// The console calls it on a thread of its own.
BOOL WINAPI OnConsoleEvent(DWORD type) {
    return NoteConsoleEvent(type, true) ? TRUE : FALSE;
}

}  // namespace

bool NoteConsoleEvent(unsigned long type, bool waitForEnd) {
    switch (type) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            SetEvent(requested);
            return true;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            SetEvent(requested);
            // Returning ends the process: first the program writes its gap.
            if (waitForEnd) {
                WaitForSingleObject(handled, INFINITE);
            }
            return true;
        default:
            return false;
    }
}

StopHandle WatchStopRequests() {
    if (requested == nullptr) {
        requested = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        handled = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (requested == nullptr || handled == nullptr ||
            !SetConsoleCtrlHandler(&OnConsoleEvent, TRUE)) {
            return nullptr;
        }
    }
    return requested;
}

void AskToStop() {
    if (WatchStopRequests() != nullptr || requested != nullptr) {
        SetEvent(requested);
    }
}

bool TakeStopRequests() {
    if (requested == nullptr || WaitForSingleObject(requested, 0) != WAIT_OBJECT_0) {
        return false;
    }
    ResetEvent(requested);
    return true;
}

void StopRequestsHandled() {
    if (handled != nullptr) {
        SetEvent(handled);
    }
}

#else

namespace {

int pipeEnds[2] = {-1, -1};

// Only async-signal-safe calls: write, and errno kept for the code the signal interrupted.
extern "C" void OnStopSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

bool NonBlockingNoInherit(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 &&
           ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

}  // namespace

StopHandle WatchStopRequests() {
    if (pipeEnds[0] >= 0) {
        return pipeEnds[0];
    }
    int ends[2];
    if (::pipe(ends) != 0) {
        return -1;
    }
    if (!NonBlockingNoInherit(ends[0]) || !NonBlockingNoInherit(ends[1])) {
        ::close(ends[0]);
        ::close(ends[1]);
        return -1;
    }
    pipeEnds[0] = ends[0];
    pipeEnds[1] = ends[1];
    struct sigaction action {};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Restarted, so no call of the program's sees EINTR for it.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // A signal ignored from the start (nohup's SIGHUP) stays ignored.
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) {
            ::sigaction(signal, &action, nullptr);
        }
    }
    return pipeEnds[0];
}

void AskToStop() {
    if (WatchStopRequests() >= 0) {
        OnStopSignal(0);
    }
}

bool TakeStopRequests() {
    bool taken = false;
    char bytes[64];
    while (pipeEnds[0] >= 0 && ::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
        taken = true;
    }
    return taken;
}

void StopRequestsHandled() {}

#endif

}  // namespace tallyhawk
