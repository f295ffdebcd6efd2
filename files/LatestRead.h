#pragma once
// A user's file read only when it changed (its stamp), and read on a thread of its own when it
// is large, so whoever looks (the window, between two polls) never waits for the disk: until a
// read is done the last good one stays in force.
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "files/FileStamp.h"

namespace tallyhawk {

// What a finished read brought: new content (Last), or why there is none (a FileError's text).
struct ReadOutcome {
    bool Read = false;
    std::string Error;
};

template <class T>
class LatestRead {
  public:
    // load reads and parses the file and throws what it refuses; a file up to atOnceBytes is
    // read on the caller's thread.
    LatestRead(std::function<T(const std::filesystem::path&)> load, std::uintmax_t atOnceBytes)
        : load_(std::move(load)), atOnceBytes_(atOnceBytes) {}
    ~LatestRead() { Join(); }
    LatestRead(const LatestRead&) = delete;
    LatestRead& operator=(const LatestRead&) = delete;

    // Takes in a read that finished and starts one when the file changed (or Stale was called);
    // the outcome of a read taken in now, else nothing. A failed read keeps the last good one.
    std::optional<ReadOutcome> Look(const std::filesystem::path& file) {
        std::optional<ReadOutcome> taken = TakeFinished();
        if (worker_.joinable()) {
            return taken;
        }
        const FileStamp stamp = StampOf(file);
        if (!stale_ && read_ && stamp == *read_) {
            return taken;
        }
        stale_ = false;
        read_ = stamp;
        if (stamp.Size <= atOnceBytes_) {
            return Keep(Run(load_, file));
        }
        shared_ = std::make_shared<Shared>();
        worker_ = std::thread([load = load_, file, shared = shared_] {
            Result result = Run(load, file);
            const std::lock_guard<std::mutex> lock(shared->mutex);
            shared->result = std::move(result);
        });
        return taken;
    }

    // The next Look reads the file again, changed or not.
    void Stale() { stale_ = true; }
    // Waits for a read on its way and takes it in (tests, and a save that needs the file now).
    std::optional<ReadOutcome> Finish() {
        Join();
        return TakeFinished();
    }

    const std::optional<T>& Last() const { return last_; }
    bool Reading() const { return worker_.joinable(); }

  private:
    struct Result {
        std::optional<T> content;
        std::string error;
    };
    struct Shared {
        std::mutex mutex;
        std::optional<Result> result;
    };

    static Result Run(const std::function<T(const std::filesystem::path&)>& load,
                      const std::filesystem::path& file) {
        Result result;
        try {
            result.content = load(file);
        } catch (const std::exception& e) {
            result.error = e.what();
        }
        return result;
    }

    ReadOutcome Keep(Result result) {
        if (result.content) {
            last_ = std::move(result.content);
            return {true, {}};
        }
        return {false, std::move(result.error)};
    }

    std::optional<ReadOutcome> TakeFinished() {
        if (!shared_) {
            return std::nullopt;
        }
        std::optional<Result> result;
        {
            const std::lock_guard<std::mutex> lock(shared_->mutex);
            result.swap(shared_->result);
        }
        if (!result) {
            return std::nullopt;
        }
        Join();
        shared_.reset();
        return Keep(std::move(*result));
    }

    void Join() {
        if (worker_.joinable()) {
            worker_.join();
        }
    }

    std::function<T(const std::filesystem::path&)> load_;
    std::uintmax_t atOnceBytes_;
    std::optional<FileStamp> read_;  // of the file when the latest read began
    bool stale_ = false;
    std::optional<T> last_;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

}  // namespace tallyhawk
