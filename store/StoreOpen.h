#pragma once
// The store named by store.cfg, connected.
#include <filesystem>
#include <optional>
#include <string>

#include "store/Pg.h"

namespace tallyhawk {

// Nothing, with problem saying why (the file's refusal or libpq's message, never the
// connection string), when the file is refused or the store cannot be reached.
std::optional<PgConnection> OpenStore(const std::filesystem::path& storeFile, std::string& problem);

}  // namespace tallyhawk
