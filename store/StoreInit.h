#pragma once
// `tallyhawk --store-init`: creates the store's schema in the database store.cfg names, or
// brings it up to this program's version.
#include <filesystem>
#include <ostream>

namespace tallyhawk {

// One line on out saying the version found and the version now, or why not on err; returns the
// exit status (0 done, 1 not).
int RunStoreInit(const std::filesystem::path& storeFile, std::ostream& out, std::ostream& err);

}  // namespace tallyhawk
