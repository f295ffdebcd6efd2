/*
 * Finds the running executable's path and hands the process over to another program, with separate
 * Windows and POSIX versions chosen at compile time.
 */
#include "os/ProgramStart.h"

#include <cstring>
#include <system_error>

#ifdef _WIN32
#include "os/WindowsApi.h"
#else
#include <unistd.h>

#include <cerrno>
#endif

namespace tallyhawk {

#ifdef _WIN32

std::optional<std::filesystem::path> RunningProgramFile() {
    std::wstring file(32768, L'\0');
    const DWORD got = GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
    // A path too long for the buffer is cut and the call returns the buffer size, so 32768 counts
    // as failure just as 0 does.
    if (got == 0 || got >= file.size()) {
        return std::nullopt;
    }
    file.resize(got);
    return std::filesystem::path(file);
}

std::string ReplaceProcess(const std::filesystem::path&, char*[]) {
    return "Windows cannot replace a running process by another program";
}

#else

std::optional<std::filesystem::path> RunningProgramFile() {
    std::error_code error;
    std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::nullopt;
    }
    return file;
}

std::string ReplaceProcess(const std::filesystem::path& program, char* argv[]) {
    ::execv(program.c_str(), argv);
    return std::strerror(errno);
}

#endif

}  // namespace tallyhawk
