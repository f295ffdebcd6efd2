/*
 * Registers, removes and runs the recorder as a Windows service. Installing turns the options into
 * a command line that the service manager will use at each start, so an option left out there
 * falls back to its default when the service runs. RecordAsService is the other end: it hands
 * RunRecorder to the service manager and passes its status back.
 */
#include "record/RecorderService.h"

#include <filesystem>
#include <system_error>

#include "os/WindowsService.h"
#include "record/Recorder.h"

namespace tallyhawk {

namespace {

std::wstring Absolute(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    // If no absolute path can be made, the path is kept as given. Normalizing is by text alone:
    // C:\a\..\b\config.cfg becomes C:\b\config.cfg.
    return (ec ? file : absolute).lexically_normal().wstring();
}

}  // namespace

std::vector<std::wstring> RecorderServiceArguments(const RecordOptions& options) {
    std::vector<std::wstring> args{L"--record", L"--config", Absolute(options.ConfigFile)};
    const RecordOptions defaults;
    // The default of 10000 ms adds nothing; 30000 ms adds --period and 30, in whole seconds.
    if (options.Period != defaults.Period) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(options.Period);
        args.insert(args.end(), {L"--period", std::to_wstring(seconds.count())});
    }
    if (options.Quiet) {
        args.emplace_back(L"--quiet");
    }
    if (options.Passwords) {
        // Only the file's path goes into the service's arguments, never a password from it.
        args.insert(args.end(), {L"--passwords", Absolute(*options.Passwords)});
    }
    // Only a start that says so asks the service manager: asking it from a console costs wine
    // ten seconds (Windows answers at once).
    args.emplace_back(L"--service");
    return args;
}

int InstallRecorderService(const RecordOptions& options, std::ostream& out) {
    ServiceEntry entry;
    entry.Name = kRecorderServiceName;
    entry.DisplayName = L"Tallyhawk recorder";
    entry.Description =
        L"Polls every IGI-2 server of its list and logs their players to players.log beside it.";
    entry.Arguments = RecorderServiceArguments(options);
    const std::string problem = InstallService(entry);
    // An empty string means success here and in the removal below.
    if (!problem.empty()) {
        out << "tallyhawk: the service TallyhawkRecorder was not registered: " << problem << '\n';
        return 1;
    }
    out << "tallyhawk: the service TallyhawkRecorder is registered to start with the machine; "
           "start it now with: sc start TallyhawkRecorder\n";
    return 0;
}

int UninstallRecorderService(std::ostream& out) {
    const std::string problem = UninstallService(kRecorderServiceName);
    if (!problem.empty()) {
        out << "tallyhawk: the service TallyhawkRecorder was not removed: " << problem << '\n';
        return 1;
    }
    out << "tallyhawk: the service TallyhawkRecorder is stopped and removed\n";
    return 0;
}

std::optional<int> RecordAsService(const RecordOptions& options, std::ostream& out) {
    int status = 0;
    // The lambda both keeps the status for the caller and returns it to RunAsService.
    const bool ran =
        RunAsService(kRecorderServiceName, [&] { return status = RunRecorder(options, out); });
    // Without a service run, status is still its initial 0, which would look like success; nullopt
    // keeps the two apart.
    return ran ? std::optional<int>(status) : std::nullopt;
}

}  // namespace tallyhawk
