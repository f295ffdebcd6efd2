#pragma once
// The seam between the alerts and the network: a request handed over never waits for its
// answer; answers are collected later, each with its request's number.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace tallyhawk {

struct AlertRequest {
    std::uint64_t Id = 0;
    std::string Url;
    std::string Body;  // JSON, POSTed as application/json
    std::chrono::milliseconds Timeout{5000};
};

struct AlertAnswer {
    std::uint64_t Id = 0;
    int Status = 0;          // the HTTP status; 0 when no answer came
    std::string Body;        // as much as the transport kept of it
    std::string RetryAfter;  // the Retry-After header
    std::string Failure;     // why no answer came (no URL: it may hold a token)
};

class AlertTransport {
  public:
    virtual ~AlertTransport() = default;
    // Must return at once; the answer comes through Answers.
    virtual void Send(AlertRequest request) = 0;
    // The answers that came since the last call.
    virtual std::vector<AlertAnswer> Answers() = 0;
};

}  // namespace tallyhawk
