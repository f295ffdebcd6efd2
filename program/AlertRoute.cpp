#include "program/AlertRoute.h"

#include "os/CodePageText.h"
#include "playerlog/LogFile.h"
#include "playerlog/LogLimits.h"
#include "playerlog/LogText.h"
#include "playerlog/RecorderMark.h"

namespace tallyhawk {

// Asked of the recorder's lock at each alert, not of the session's last poll: an alert raised
// in the window's first poll, before the poll's end has seen the recorder, is left to it too.
bool LeftToRecorder(const std::filesystem::path& configFile, const AlertFacts& event) {
    if (event.Host.empty()) {
        return false;
    }
    return RecorderRecords(PlayerLogFile(configFile), LogField(event.Host, kTargetBytes))
        .has_value();
}

void NameAsListed(const ServerTable& servers, AlertFacts& event) {
    for (int k = 0; k < servers.Count(); ++k) {
        const std::string host = servers.ServerHosts[k] + ":" + servers.ServerPorts[k];
        if (LogField(host, kTargetBytes) == event.Host && !servers.ServerNames[k].empty()) {
            event.Server = CodePageToUtf8(servers.ServerNames[k]);
            return;
        }
    }
}

}  // namespace tallyhawk
