#pragma once
// Every output of alerts.cfg and the messages on their way to them: the file followed on disk,
// each event handed to the outputs that want it, answers taken and requests sent at each Pump.
// Nothing here waits: the transport takes a request and answers later.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "alerts/AlertTransport.h"
#include "alerts/OutputQueue.h"
#include "files/FileStamp.h"

namespace tallyhawk {

class AlertCenter {
  public:
    using Clock = std::chrono::steady_clock;
    using Wall = std::chrono::system_clock;
    // A line for the admin: a refused file or line, a message given up. Never a URL.
    using Say = std::function<void(const std::string&)>;

    AlertCenter(std::filesystem::path file, std::shared_ptr<AlertTransport> transport, Say say);

    // Reads the file again when its size or time moved; said once per change.
    void Follow(Clock::time_point now);
    void Raise(const AlertFacts& event, Wall::time_point wall, Clock::time_point now);
    // Takes the answers, counts time-outs, sends what is due; follows the file once a second.
    void Pump(Clock::time_point now);

    // Messages not yet answered, over all outputs: what an end would leave unsent.
    std::size_t Waiting() const;

    std::vector<AlertOutput> Outputs() const;
    // Why the file was refused at its last reading; empty when it was read, or is missing.
    const std::string& Refusal() const { return refusal_; }
    // One test message to the output called name, past its queue; nothing, with problem, when
    // there is no such output.
    std::optional<std::uint64_t> SendTest(const std::string& name, Wall::time_point wall,
                                          Clock::time_point now, std::string& problem);
    // The test's answer once it came (or its time was up), taken once.
    std::optional<AlertAnswer> TakeTestAnswer(std::uint64_t id);

  private:
    struct Test {
        Clock::time_point Deadline;
        std::optional<AlertAnswer> Answer;
    };
    void Load(const std::string& text);

    std::filesystem::path file_;
    std::shared_ptr<AlertTransport> transport_;
    Say say_;
    std::optional<FileStamp> stamp_;
    std::filesystem::perms mode_ = std::filesystem::perms::unknown;
    std::string refusal_;
    Clock::time_point followed_{};
    std::vector<std::unique_ptr<OutputQueue>> queues_;
    std::map<std::uint64_t, OutputQueue*> inFlight_;
    std::map<std::uint64_t, Test> tests_;
    std::uint64_t lastId_ = 0;
};

// alerts.cfg in config.cfg's folder.
std::filesystem::path AlertsFileBeside(const std::filesystem::path& configFile);

}  // namespace tallyhawk
