#pragma once
// The system asking the program to end, noted in the one way a signal handler may: on POSIX,
// SIGTERM (a logout, a shutdown, kill), SIGINT (Ctrl+C) and SIGHUP (the terminal gone) each
// write a byte to a pipe; on Windows the console's Ctrl+C, Ctrl+Break, close, logoff and
// shutdown set an event. The program's loop watches the pipe or the event and ends as a window
// close does.

namespace tallyhawk {

#ifdef _WIN32
using StopHandle = void*;  // an event, set while a request waits
#else
using StopHandle = int;  // a pipe's read end, readable while a request waits
#endif

// Installs the handlers, once per process, and returns what to watch: -1 (nullptr on Windows)
// when they could not be installed.
StopHandle WatchStopRequests();

// A request made by the program itself, as a signal would make it: Windows' service manager
// asks a service to stop through a call, not a signal.
void AskToStop();

// Takes the requests that wait: true when there was one.
bool TakeStopRequests();

// The program has written its last lines. A console that closes, logs off or shuts down ends
// the process as soon as its handler returns, so the handler waits for this (the system ends
// the process after its own few seconds in any case).
void StopRequestsHandled();

#ifdef _WIN32
// What the console handler does with an event; true for those it takes (all but unknown ones).
bool NoteConsoleEvent(unsigned long type, bool waitForEnd);
#endif

}  // namespace tallyhawk
