#pragma once
// The window tests never touch the user's settings: Qt's settings for the user live in a scratch
// folder, one for the whole run (main.cpp) and one for each window test (FormTest), so that what
// one test saves never reaches the next. (On Windows the native format is the registry, which
// no folder redirects; the window tests are not built there.)
#include <filesystem>

namespace tallyhawk {

// Qt's user settings in folder, in the native and the INI format alike; settings objects made
// before keep their own file.
void UseSettingsFolder(const std::filesystem::path& folder);
// The run's own folder, made at the first call and removed at exit.
const std::filesystem::path& RunSettingsFolder();

}  // namespace tallyhawk
