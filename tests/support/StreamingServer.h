#pragma once
// A server on 127.0.0.1 that never stops talking: once a client has sent it anything, it sends
// that client a console reply line every `every`, until it is destroyed (or a minute has passed).
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "net/UdpSocket.h"

namespace tallyhawk {

class StreamingServer {
  public:
    explicit StreamingServer(std::chrono::milliseconds every);
    ~StreamingServer();
    StreamingServer(const StreamingServer&) = delete;
    StreamingServer& operator=(const StreamingServer&) = delete;

    std::uint16_t Port() const { return socket_.LocalPort(); }
    int Sent() const { return sent_.load(); }

  private:
    void Run();

    std::chrono::milliseconds every_;
    UdpSocket socket_;
    std::atomic<bool> stopping_ = false;
    std::atomic<int> sent_ = 0;
    std::thread thread_;
};

}  // namespace tallyhawk
