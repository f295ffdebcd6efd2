#pragma once
// Where the running program's file lies, and handing the process over to another program file
// (same process, same arguments), for a front that starts the full program only when needed.
#include <filesystem>
#include <optional>
#include <string>

namespace tallyhawk {

// The running program's own file; nothing where the system does not tell it.
std::optional<std::filesystem::path> RunningProgramFile();

// Replaces this process by program with argv (argv[0] kept as given); returns only on a
// failure, with why. Not on Windows, which has no such replacement (says so).
std::string ReplaceProcess(const std::filesystem::path& program, char* argv[]);

}  // namespace tallyhawk
