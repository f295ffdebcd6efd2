/*
 * Drives the add and remove actions against a server list file and turns each outcome, the last
 * message or the failure, into one string. Each call builds its own state and view, so two calls
 * have only the file in common. RunSideBySide runs such work n times at once: where fork exists, a
 * child sends its string through a pipe and the parent collects them in order of i; elsewhere
 * threads fill one shared vector.
 */
#include "support/FileSharing.h"
#include "program/Handlers.h"
#include "program/ServerListFlow.h"

#include <chrono>
#include <exception>
#include <thread>

#include "serverlist/ServerListActions.h"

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

// What the action showed last, or the failure that left it.
std::string Shown(FakeView& view, const std::function<void(ProgramState&)>& action,
                  const std::filesystem::path& file) {
    ProgramState state;
    state.ConfigFile = file;
    try {
        action(state);
    } catch (const std::exception& e) {
        // Messages shown before the throw are dropped; the failure alone is the answer.
        return std::string("error: ") + e.what();
    }
    return view.messages.empty() ? "nothing" : view.messages.back();
}

}  // namespace

std::string ShownByRemoving(const std::filesystem::path& file, int k) {
    FakeView view;
    return Shown(
        view,
        [&](ProgramState& state) {
            LoadServerList(state, view);
            view.SelectItem(k);
            RemoveServer(state, view);
        },
        file);
}

std::string ShownByAdding(const std::filesystem::path& file,
                          const std::vector<std::string>& entry) {
    FakeView view;
    // at() throws for an entry of fewer than three fields, and it does so outside Shown, so that
    // exception reaches the caller instead of becoming an "error: " text.
    view.texts[Control::Edit3] = entry.at(0);
    view.texts[Control::Edit4] = entry.at(1);
    view.texts[Control::Edit5] = entry.at(2);
    return Shown(
        view, [&](ProgramState& state) { AddServer(state, view); }, file);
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
        // A failed fork is stored as -1, which keeps children and pipes at the same index. The
        // write end is already closed here, so a later child cannot inherit it and hold back the
        // end of file the parent reads for.
        children.push_back(child);
        pipes.push_back(fds[0]);
    }
    // Slots whose pipe or fork failed, or whose child did not exit with 0, keep this text.
    std::vector<std::string> results(static_cast<std::size_t>(n), "died");
    for (std::size_t i = 0; i < children.size(); ++i) {
        std::string text;
        char buffer[4096];
        ssize_t got = 0;
        // Reading comes before waitpid because a child with more text than the pipe holds blocks
        // in write until someone reads.
        while ((got = ::read(pipes[i], buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(pipes[i]);
        int status = 0;
        // The check for a positive pid matters: waitpid(-1) would reap whichever child ended
        // first.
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
        // i is captured by value because the loop goes on changing it. The vector has its full
        // size already, so each thread writes its own element and nothing moves.
        threads.emplace_back([&, i] { results[static_cast<std::size_t>(i)] = Guarded(work, i); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    return results;
}

#endif

}  // namespace tallyhawk
