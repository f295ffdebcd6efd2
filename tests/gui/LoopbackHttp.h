#pragma once
// A web service on 127.0.0.1 for the alerts' tests: it answers POSTs on a thread of its own, as
// scripted (a status, headers and a body, or no answer at all), and keeps the bodies it got.
#include <QThread>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace tallyhawk {

struct HttpReply {
    int Status = 204;
    std::string Headers;  // "Name: value\r\n" lines
    std::string Body;
    bool Never = false;  // keeps the connection and never answers
};

class LoopbackHttp {
  public:
    LoopbackHttp();
    ~LoopbackHttp();
    LoopbackHttp(const LoopbackHttp&) = delete;
    LoopbackHttp& operator=(const LoopbackHttp&) = delete;

    std::uint16_t Port() const { return port_; }
    std::string Url(const std::string& path = "/hook/secret-token") const;
    // The next requests' answers, in order; then 204 again.
    void Script(std::vector<HttpReply> replies);
    struct Request {
        std::string Body;
        std::chrono::steady_clock::time_point At;
    };
    std::vector<Request> Requests() const;

    // Used by the serving thread.
    HttpReply NextReply(const std::string& body);

  private:
    QThread thread_;
    QObject* server_ = nullptr;  // lives on thread_
    std::uint16_t port_ = 0;
    mutable std::mutex mutex_;
    std::deque<HttpReply> script_;
    std::vector<Request> requests_;
};

}  // namespace tallyhawk
