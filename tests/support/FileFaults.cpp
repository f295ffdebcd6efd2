/*
 * Brings about file errors through Linux system calls and runs work under another user in a forked
 * child, whose text comes back through a pipe. Elsewhere SetImmutable and RunAs only report that
 * they cannot do it, so callers have to handle that answer.
 */
#include "support/FileFaults.h"

#ifdef __linux__
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <exception>
#include <vector>
#endif

namespace tallyhawk {

#ifdef __linux__

bool SetImmutable(const std::filesystem::path& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    // The current flags are read first, so that setting one bit keeps the file's other attributes.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limited = old_;
    // Only the soft limit drops. The hard limit stays, so the destructor may raise the soft one
    // again without privileges.
    limited.rlim_cur = bytes;
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error instead, so
    // this comes before the limit.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    active_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
}

namespace {

void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text, so the loop goes on from what was taken.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

std::string ReadAllFrom(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

}  // namespace

std::optional<std::string> RunAs(const User& user, const std::function<std::string()>& work) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        // Stays 2 if the change of user fails, which the parent turns into nullopt.
        int code = 2;
        const std::vector<gid_t> groups(user.groups.begin(), user.groups.end());
        // The user id goes last: after giving up root the process could no longer change its
        // groups.
        if (::setgroups(groups.size(), groups.data()) == 0 && ::setgid(user.gid) == 0 &&
            ::setuid(user.uid) == 0) {
            try {
                WriteAll(pipeFds[1], work());
                code = 0;
            } catch (const std::exception& e) {
                WriteAll(pipeFds[1], std::string("exception: ") + e.what());
                code = 0;
            }
        }
        ::_exit(code);  // no exit handlers of the test program in the child
    }
    ::close(pipeFds[1]);
    // Read before waitpid: a child with more text than the pipe holds would block while the parent
    // waited for its end.
    const std::string text = child > 0 ? ReadAllFrom(pipeFds[0]) : std::string();
    ::close(pipeFds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return text;
}

#else

bool SetImmutable(const std::filesystem::path&, bool) {
    return false;
}

std::optional<std::string> RunAs(const User&, const std::function<std::string()>&) {
    return std::nullopt;
}

#endif

std::optional<std::string> RunAsNobody(const std::function<std::string()>& work) {
    // The empty list also drops the extra groups inherited from the parent.
    return RunAs({kNobody, kNobody, {}}, work);
}

}  // namespace tallyhawk
