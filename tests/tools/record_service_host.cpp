// The recorder's service without the window's program (the core's Windows build has no Qt):
//   record-service-host install CONFIG    registers TallyhawkRecorder as tallyhawk.exe does
//   record-service-host uninstall         stops and removes it
//   record-service-host --record --config CONFIG --service
//                                         what the service manager starts: records as the
//                                         service, its lines in service.out beside CONFIG
// tests/tools/windows_service.sh drives it under wine's service manager.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "record/RecorderService.h"

int main(int argc, char* argv[]) {
    using namespace tallyhawk;
    const std::string verb = argc > 1 ? argv[1] : "";
    RecordOptions options;
    if (verb == "install" && argc == 3) {
        options.ConfigFile = argv[2];
        return InstallRecorderService(options, std::cout);
    }
    if (verb == "uninstall" && argc == 2) {
        return UninstallRecorderService(std::cout);
    }
    if (verb == "--record" && argc == 5 && std::string(argv[2]) == "--config" &&
        std::string(argv[4]) == "--service") {
        options.ConfigFile = argv[3];
        std::ofstream out(options.ConfigFile.parent_path() / "service.out");
        if (const auto status = RecordAsService(options, out)) {
            return *status;
        }
        std::cerr << "record-service-host: not started by the service manager\n";
        return 3;
    }
    std::cerr << "usage: record-service-host install CONFIG | uninstall | --record --config "
                 "CONFIG --service\n";
    return 2;
}
