/*
 * Searches the table's parallel columns, where one index k stands for the same entry in each.
 */
#include "serverlist/SavedServer.h"

namespace tallyhawk {

int SavedServerIndex(const ServerTable& servers, const std::string& name, const std::string& host,
                     const std::string& port) {
    for (int k = 0; k < servers.Count(); ++k) {
        if (servers.ServerNames[k] == name && servers.ServerHosts[k] == host &&
            servers.ServerPorts[k] == port) {
            return k;
        }
    }
    // An empty table gives 0 too, so the result alone does not prove that an entry exists.
    return 0;
}

}  // namespace tallyhawk
