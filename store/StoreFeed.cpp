#include "store/StoreFeed.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "files/UserFile.h"
#include "os/FileSize.h"
#include "os/LocalTime.h"
#include "store/ImportLog.h"
#include "store/StoreOpen.h"

namespace tallyhawk {

namespace {

constexpr std::size_t kMostRows = 50000;      // lines in one transaction
constexpr std::uint64_t kMostRead = 8 << 20;  // bytes of the log read in one round
// Before the offset, the lines that number alike lines of their second: one poll's lines are
// far fewer.
constexpr std::uint64_t kLookBack = 1 << 20;

std::string ClockNow() {
    const LocalTime t = ToLocalTime(std::chrono::system_clock::now());
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.Hour, t.Minute, t.Second);
    return text;
}

// The log's bytes from from on, at most most of them; "" when it is shorter (replaced or cut,
// which size says).
std::string ReadFrom(const std::filesystem::path& log, std::uint64_t from, std::uint64_t most,
                     std::uint64_t& size) {
    UserStream in =
        OpenUserFile(log, FilePolicy::OwnFile, FileAccess::Read, FileOpen::Existing, "for reading");
    std::FILE* stream = in.stream.get();
    size = SizeOf(stream, "Cannot read " + QuotedPath(in.path));
    if (size <= from) {
        return {};
    }
    std::error_code ec;
    SeekFile(stream, from, ec);
    if (ec) {
        Fail("Cannot read " + QuotedPath(in.path), ec);
    }
    std::string bytes(static_cast<std::size_t>(std::min(size - from, most)), '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stream));
    return bytes;
}

std::uint64_t ReadOffset(const std::filesystem::path& file) {
    try {
        if (UserFileMissing(file, FilePolicy::OwnFile)) {
            return 0;
        }
        return std::strtoull(ReadUserFileUpTo(file, FilePolicy::OwnFile, 32, "").c_str(), nullptr,
                             10);
    } catch (const FileError&) {
        return 0;  // sent again from the start: the store keeps each line once
    }
}

void WriteOffset(const std::filesystem::path& file, std::uint64_t offset) {
    const std::string text = std::to_string(offset) + "\n";
    if (UserFileMissing(file, FilePolicy::OwnFile)) {
        WriteUserFile(file, FilePolicy::OwnFile, text);
    } else {
        ReplaceUserFile(file, FilePolicy::OwnFile, text);
    }
}

}  // namespace

std::filesystem::path StoreOffsetFile(const std::filesystem::path& log) {
    std::filesystem::path file = log;
    file += ".store-offset";
    return file;
}

StoreFeed::StoreFeed(std::filesystem::path storeFile, std::filesystem::path log,
                     std::chrono::milliseconds round)
    : storeFile_(std::move(storeFile)), log_(std::move(log)), round_(round) {
    sent_ = read_ = ReadOffset(StoreOffsetFile(log_));
    // The lines just before the offset count for the ordinals of the alike ones after it.
    try {
        std::uint64_t size = 0;
        const std::uint64_t from = sent_ > kLookBack ? sent_ - kLookBack : 0;
        std::string before = ReadFrom(log_, from, sent_ - from, size);
        if (size < sent_) {
            sent_ = read_ = 0;
            before.clear();
        }
        std::size_t start = from == 0 ? 0 : before.find('\n') + 1;
        for (std::size_t end;
             start < before.size() && (end = before.find('\n', start)) != std::string::npos;
             start = end + 1) {
            rows_.Add(std::string_view(before).substr(start, end - start));
        }
        rows_.Clear();
    } catch (const FileError&) {
        // No log yet: it is read once it is there.
    }
    thread_ = std::thread([this] { Loop(); });
}

StoreFeed::~StoreFeed() {
    Stop();
}

void StoreFeed::Stop() {
    AskStop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void StoreFeed::AskStop() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
}

bool StoreFeed::WaitEnded(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    if (!wake_.wait_until(lock, deadline, [this] { return ended_; })) {
        return false;
    }
    lock.unlock();
    if (thread_.joinable()) {
        thread_.join();
    }
    return true;
}

void StoreFeed::Abandon() {
    if (thread_.joinable()) {
        thread_.detach();
    }
}

std::vector<std::string> StoreFeed::TakeMessages() {
    const std::lock_guard lock(mutex_);
    return std::exchange(messages_, {});
}

void StoreFeed::Say(std::string line) {
    const std::lock_guard lock(mutex_);
    messages_.push_back(std::move(line));
}

void StoreFeed::Loop() {
    std::unique_lock lock(mutex_);
    while (true) {
        const bool last = wake_.wait_for(lock, round_, [this] { return stop_; });
        lock.unlock();
        Round(last);
        lock.lock();
        if (last) {
            ended_ = true;
            lock.unlock();
            wake_.notify_all();
            return;
        }
    }
}

void StoreFeed::Lost(const std::string& problem) {
    conn_.reset();
    if (!down_) {
        down_ = true;
        Say("tallyhawk: store unreachable since " + ClockNow());
    }
    if (problem != lastProblem_) {
        lastProblem_ = problem;
        Say("tallyhawk: " + problem);
    }
}

bool StoreFeed::Connected() {
    if (conn_ && conn_->Ok() && conn_->Exec("SELECT 1").Ok()) {
        return true;
    }
    std::string problem;
    conn_ = OpenStore(storeFile_, problem);
    if (!conn_) {
        Lost(problem);
        return false;
    }
    return true;
}

// The log's new whole lines after those already taken, up to a transaction's worth.
void StoreFeed::Read() {
    std::uint64_t size = 0;
    std::string bytes;
    try {
        bytes = ReadFrom(log_, read_, kMostRead, size);
    } catch (const FileError&) {
        return;  // not there yet, or not readable this round
    }
    if (size < read_) {
        // The log was replaced or cut: the new one is sent from its start.
        rows_ = EventRows();
        sent_ = read_ = 0;
        return;
    }
    std::size_t start = 0;
    for (std::size_t end;
         rows_.Count() < kMostRows && (end = bytes.find('\n', start)) != std::string::npos;
         start = end + 1) {
        rows_.Add(std::string_view(bytes).substr(start, end - start));
    }
    read_ += start;
}

void StoreFeed::Round(bool last) {
    if (last && (down_ || !conn_)) {
        return;
    }
    if (!Connected()) {
        return;
    }
    std::uint64_t waiting = 0;
    // A long wait's lines go a transaction at a time; a round ends after a few.
    for (int batch = 0; batch < 16; ++batch) {
        Read();
        if (read_ == sent_) {
            break;
        }
        std::string problem;
        std::uint64_t added = 0;
        if (!SendEventRows(*conn_, rows_, added, problem)) {
            Lost(problem);
            return;
        }
        waiting += rows_.Count();
        rows_.Clear();
        sent_ = read_;
        try {
            WriteOffset(StoreOffsetFile(log_), sent_);
        } catch (const FileError& e) {
            Say(std::string("tallyhawk: ") + e.what());
        }
    }
    if (down_) {
        down_ = false;
        lastProblem_.clear();
        Say("tallyhawk: store reachable again: " + std::to_string(waiting) + " events sent");
    }
}

}  // namespace tallyhawk
