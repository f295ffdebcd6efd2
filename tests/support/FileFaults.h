#pragma once
// Real file faults for tests that run as root, where permission bits stop nothing: the
// immutable attribute, a file size limit that makes writes fail part-way as a full disk does,
// and work done in a child process that runs as an ordinary user.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#ifdef __linux__
#include <sys/resource.h>
#endif

namespace tallyhawk {

// Sets or clears the immutable attribute of a file or folder (an immutable folder takes no
// new entry); false where the file system or the process lacks it.
bool SetImmutable(const std::filesystem::path& path, bool on);

#ifdef __linux__
// While it lives, no file of this process may grow beyond the given size: a write past it
// fails with EFBIG, as a disk that fills up part-way through would fail it.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool Active() const { return active_; }

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
    bool active_ = false;
};
#endif

// The user id of "nobody", which the child below runs as.
inline constexpr unsigned kNobody = 65534;

// A user for a child process: user and group id and the other groups it belongs to. The ids
// need no entry in the system's user list.
struct User {
    unsigned uid;
    unsigned gid;
    std::vector<unsigned> groups;
};

// Runs work in a child process as user and gives back the text it returned (or "exception: "
// and what it threw); nothing when the platform or the process cannot do that.
std::optional<std::string> RunAs(const User& user, const std::function<std::string()>& work);

// Runs work in a child process as user and group nobody and gives back the text it returned;
// nothing when the platform or the process cannot do that. Files the child must write need
// to be given to kNobody first. Only the child's result comes back: assert in the parent.
std::optional<std::string> RunAsNobody(const std::function<std::string()>& work);

}  // namespace tallyhawk
