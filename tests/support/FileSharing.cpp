#include "support/FileSharing.h"

#include <chrono>
#include <exception>
#include <thread>

#ifdef __linux__
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tallyhawk {

void SleepingView::Sleep(int ms) {
    FakeView::Sleep(ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace {

std::string Guarded(const std::function<std::string(int)>& work, int i) {
    try {
        return work(i);
    } catch (const std::exception& e) {
        return std::string("exception: ") + e.what();
    }
}

}  // namespace

#ifdef __linux__

std::vector<std::string> RunSideBySide(int n, const std::function<std::string(int)>& work) {
    std::vector<pid_t> children;
    std::vector<int> pipes;
    for (int i = 0; i < n; ++i) {
        int fds[2];
        if (::pipe(fds) != 0) {
            break;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            const std::string result = Guarded(work, i);
            for (std::size_t done = 0; done < result.size();) {
                const ssize_t wrote = ::write(fds[1], result.data() + done, result.size() - done);
                if (wrote <= 0) {
                    break;
                }
                done += static_cast<std::size_t>(wrote);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        children.push_back(child);
        pipes.push_back(fds[0]);
    }
    std::vector<std::string> results(static_cast<std::size_t>(n), "died");
    for (std::size_t i = 0; i < children.size(); ++i) {
        std::string text;
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(pipes[i], buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(pipes[i]);
        int status = 0;
        if (children[i] > 0 && ::waitpid(children[i], &status, 0) == children[i] &&
            WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            results[i] = text;
        }
    }
    return results;
}

#else

std::vector<std::string> RunSideBySide(int n, const std::function<std::string(int)>& work) {
    std::vector<std::string> results(static_cast<std::size_t>(n));
    std::vector<std::thread> threads;
    for (int i = 0; i < n; ++i) {
        threads.emplace_back([&, i] { results[static_cast<std::size_t>(i)] = Guarded(work, i); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    return results;
}

#endif

}  // namespace tallyhawk
