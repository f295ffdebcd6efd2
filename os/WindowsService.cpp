/*
 * Registers the running executable as an automatically started Windows service, removes a service,
 * and runs a given function under the service manager. Installing joins the executable's path and
 * the arguments into one command line. For a service run, name and body are stored in one
 * process-wide state before the dispatcher starts; the service's main function and its control
 * handler then run on different threads and report through one locked status. A stop control only
 * raises a stop request: the body has to notice it and return before the service ends. On other
 * systems the calls return a message or false.
 */
#include "os/WindowsService.h"

#include "os/StopRequests.h"

#ifdef _WIN32
#include <chrono>
#include <mutex>
#include <thread>

#include "os/WindowsApi.h"
#endif

namespace tallyhawk {

namespace {

// A quoted argument: backslashes are literal except before a quote, where each is doubled.
std::wstring Quoted(const std::wstring& arg) {
    std::wstring out = L"\"";
    std::size_t slashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        // A run of backslashes before a quote is doubled, and one more escapes the quote: one
        // backslash and a quote become three and the quote. Before other characters the run stays
        // as it is, so C:\dir is unchanged.
        out.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
        slashes = 0;
        out += c;
    }
    out.append(slashes * 2, L'\\');
    return out + L"\"";
}

bool NeedsQuotes(const std::wstring& arg) {
    // An empty argument needs its quotes, or it would vanish between the spaces.
    return arg.empty() || arg.find_first_of(L" \t\n\v\"") != std::wstring::npos;
}

}  // namespace

std::wstring WindowsCommandLine(const std::vector<std::wstring>& args) {
    std::wstring line;
    for (const std::wstring& arg : args) {
        if (!line.empty()) {
            line += L' ';
        }
        line += NeedsQuotes(arg) ? Quoted(arg) : arg;
    }
    return line;
}

#ifdef _WIN32

namespace {

std::string LastErrorText(const char* what) {
    return std::string(what) + " failed (Windows error " + std::to_string(GetLastError()) + ")";
}

// Closes a service manager's handle when it goes.
struct ServiceHandle {
    SC_HANDLE handle;
    explicit ServiceHandle(SC_HANDLE h) : handle(h) {}
    ~ServiceHandle() {
        if (handle != nullptr) {
            CloseServiceHandle(handle);
        }
    }
    ServiceHandle(const ServiceHandle&) = delete;
    ServiceHandle& operator=(const ServiceHandle&) = delete;
};

std::wstring OwnFile() {
    std::wstring file(MAX_PATH, L'\0');
    for (;;) {
        // A result as long as the buffer means the path was cut, so the buffer doubles and the
        // call is repeated: 260, 520, 1040 characters.
        const DWORD got = GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
        if (got < file.size()) {
            file.resize(got);
            return file;
        }
        file.resize(file.size() * 2);
    }
}

void Describe(SC_HANDLE service, const std::wstring& text) {
    // The structure takes a pointer to writable text, hence the copy.
    std::wstring copy = text;
    SERVICE_DESCRIPTIONW description{copy.data()};
    ChangeServiceConfig2W(service, SERVICE_CONFIG_DESCRIPTION, &description);
}

// A crash or a kill is restarted after 10 s, as systemd's Restart=on-failure does.
void RestartOnFailure(SC_HANDLE service) {
    SC_ACTION restart{SC_ACTION_RESTART, 10000};
    SERVICE_FAILURE_ACTIONSW actions{};
    // In seconds: after a day without a failure the count starts again. The manager repeats the
    // last action for further failures, so one entry covers them all.
    actions.dwResetPeriod = 24 * 60 * 60;
    actions.cActions = 1;
    actions.lpsaActions = &restart;
    ChangeServiceConfig2W(service, SERVICE_CONFIG_FAILURE_ACTIONS, &actions);
}

bool Stopped(SC_HANDLE service) {
    SERVICE_STATUS status{};
    return QueryServiceStatus(service, &status) != 0 && status.dwCurrentState == SERVICE_STOPPED;
}

// The service's side: one service per process, so its state is the process's.
struct Running {
    std::mutex lock;
    SERVICE_STATUS_HANDLE handle = nullptr;
    SERVICE_STATUS status{};
    std::wstring name;
    std::function<int()> body;
};

// The manager calls plain functions and is given no context pointer here, so they reach the shared
// state through this one.
Running& TheService() {
    static Running running;
    return running;
}

void Report(DWORD state, DWORD exitCode = NO_ERROR, DWORD specific = 0) {
    Running& s = TheService();
    const std::lock_guard<std::mutex> held(s.lock);
    s.status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    s.status.dwCurrentState = state;
    // Stops are accepted only while running, so the manager refuses another one once a stop is
    // pending.
    s.status.dwControlsAccepted =
        state == SERVICE_RUNNING ? SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_SHUTDOWN : 0;
    s.status.dwWin32ExitCode = exitCode;
    s.status.dwServiceSpecificExitCode = specific;
    const bool pending = state == SERVICE_START_PENDING || state == SERVICE_STOP_PENDING;
    // A pending state shows progress by a rising checkpoint, with 2000 ms as the expected wait;
    // the other states reset both. A normal run reports 1 (starting), 0 (running), 1 (stopping), 0
    // (stopped).
    s.status.dwCheckPoint = pending ? s.status.dwCheckPoint + 1 : 0;
    s.status.dwWaitHint = pending ? 2000 : 0;
    SetServiceStatus(s.handle, &s.status);
}

DWORD WINAPI OnControl(DWORD control, DWORD, LPVOID, LPVOID) {
    switch (control) {
        case SERVICE_CONTROL_STOP:
        case SERVICE_CONTROL_SHUTDOWN:
            // Pending is reported before the request is made: once asked, the body may finish and
            // report stopped from its own thread, and a late pending would overwrite that.
            Report(SERVICE_STOP_PENDING);
            AskToStop();
            return NO_ERROR;
        case SERVICE_CONTROL_INTERROGATE:
            return NO_ERROR;
        default:
            return ERROR_CALL_NOT_IMPLEMENTED;
    }
}

void WINAPI ServiceMain(DWORD, LPWSTR*) {
    Running& s = TheService();
    s.handle = RegisterServiceCtrlHandlerExW(s.name.c_str(), &OnControl, nullptr);
    if (s.handle == nullptr) {
        return;
    }
    Report(SERVICE_START_PENDING);
    // Set up before the service reports running, since stops are accepted from then on and the
    // handler on the other thread uses the same event.
    WatchStopRequests();
    Report(SERVICE_RUNNING);
    const int status = s.body();
    if (status == 0) {
        Report(SERVICE_STOPPED);
    } else {
        // The manager looks at the service's own code only together with this error value, so
        // body's status 3 is passed on as 3.
        Report(SERVICE_STOPPED, ERROR_SERVICE_SPECIFIC_ERROR, static_cast<DWORD>(status));
    }
}

}  // namespace

std::string InstallService(const ServiceEntry& entry) {
    const ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CREATE_SERVICE));
    if (manager.handle == nullptr) {
        return LastErrorText("opening the service manager (an administrator's right)");
    }
    std::vector<std::wstring> args{OwnFile()};
    args.insert(args.end(), entry.Arguments.begin(), entry.Arguments.end());
    const ServiceHandle service(
        CreateServiceW(manager.handle, entry.Name.c_str(), entry.DisplayName.c_str(),
                       SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS, SERVICE_AUTO_START,
                       SERVICE_ERROR_NORMAL, WindowsCommandLine(args).c_str(), nullptr, nullptr,
                       nullptr, L"NT AUTHORITY\\LocalService", L""));
    if (service.handle == nullptr) {
        return GetLastError() == ERROR_SERVICE_EXISTS ? "the service is already registered"
                                                      : LastErrorText("registering the service");
    }
    Describe(service.handle, entry.Description);
    RestartOnFailure(service.handle);
    return {};
}

std::string UninstallService(const std::wstring& name) {
    const ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (manager.handle == nullptr) {
        return LastErrorText("opening the service manager (an administrator's right)");
    }
    const ServiceHandle service(
        OpenServiceW(manager.handle, name.c_str(), DELETE | SERVICE_STOP | SERVICE_QUERY_STATUS));
    if (service.handle == nullptr) {
        return GetLastError() == ERROR_SERVICE_DOES_NOT_EXIST
                   ? "the service is not registered"
                   : LastErrorText("opening the service");
    }
    SERVICE_STATUS status{};
    // A service that is not running refuses the stop, and removal follows at once. Otherwise its
    // state is polled every 100 ms. Removal is tried even if it has not stopped in time: the
    // manager marks it, and drops it once it has stopped and its handles are closed.
    if (ControlService(service.handle, SERVICE_CONTROL_STOP, &status) != 0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!Stopped(service.handle) && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    if (DeleteService(service.handle) == 0) {
        return LastErrorText("removing the service");
    }
    return {};
}

bool RunAsService(const std::wstring& name, const std::function<int()>& body) {
    Running& s = TheService();
    s.name = name;
    s.body = body;
    // A null entry ends the table. The call blocks this thread until the service has stopped, and
    // fails when the manager did not start the process; ServiceMain runs on another thread.
    SERVICE_TABLE_ENTRYW table[] = {{s.name.data(), &ServiceMain}, {nullptr, nullptr}};
    return StartServiceCtrlDispatcherW(table) != 0;
}

#else

namespace {
const char kWindowsOnly[] =
    "a service is registered on Windows only; on Linux the package's systemd unit "
    "tallyhawk-recorder.service records from boot";
}

std::string InstallService(const ServiceEntry&) {
    return kWindowsOnly;
}

std::string UninstallService(const std::wstring&) {
    return kWindowsOnly;
}

bool RunAsService(const std::wstring&, const std::function<int()>&) {
    return false;
}

#endif

}  // namespace tallyhawk
