#pragma once
// Windows' service manager: this program registered as a service that starts with the machine,
// removed again, and run under the manager when it starts it. Elsewhere the calls say they are
// Windows' only (a systemd unit does it on Linux).
#include <functional>
#include <string>
#include <vector>

namespace tallyhawk {

struct ServiceEntry {
    std::wstring Name;  // the manager's key
    std::wstring DisplayName;
    std::wstring Description;
    std::vector<std::wstring> Arguments;  // after the program's own path
};

// Registers this program's own file with those arguments, started with the machine as the
// LocalService account; empty on success, else why not.
std::string InstallService(const ServiceEntry& entry);

// Stops the service when it runs (waiting up to 5 s) and removes it; empty or why not.
std::string UninstallService(const std::wstring& name);

// When the manager started this process: runs body as the service, reporting it running, a
// stop or the machine's shutdown turned into a stop request (os/StopRequests.h) and reported
// as pending, then stopped with body's status. False, with body not run, when the process was
// not started as a service.
bool RunAsService(const std::wstring& name, const std::function<int()>& body);

// One command line of args that Windows' CommandLineToArgvW splits back into the same args.
std::wstring WindowsCommandLine(const std::vector<std::wstring>& args);

}  // namespace tallyhawk
