#pragma once
// The server chosen in an earlier run, found again in the list read at this start.
#include <string>

#include "serverlist/ServerTable.h"

namespace tallyhawk {

// The first entry whose name, host and port are all these texts, byte for byte; 0, the entry a
// start selects anyway, when none is (the entry was removed or changed since).
int SavedServerIndex(const ServerTable& servers, const std::string& name, const std::string& host,
                     const std::string& port);

}  // namespace tallyhawk
