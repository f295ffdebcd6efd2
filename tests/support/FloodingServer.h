#pragma once
// A hostile game server on 127.0.0.1: each status reply is as long as a reply can be, most of it
// a server name of control characters, and lists its players on numbers that move on through
// all 100 a reply can name, each under a name never seen before. Other datagrams go unanswered.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "net/UdpSocket.h"

namespace tallyhawk {

// The status reply number serial (from 0) of such a server with this many players.
std::string FloodReply(int players, int serial);

class FloodingServer {
  public:
    explicit FloodingServer(int players = 40, std::uint16_t port = 0);
    ~FloodingServer();
    FloodingServer(const FloodingServer&) = delete;
    FloodingServer& operator=(const FloodingServer&) = delete;

    std::uint16_t Port() const { return socket_.LocalPort(); }
    int Replies() const { return replies_.load(); }
    int Players() const { return players_; }

  private:
    void Run();

    int players_;
    UdpSocket socket_;
    std::atomic<bool> stopping_ = false;
    std::atomic<int> replies_ = 0;
    std::thread thread_;
};

}  // namespace tallyhawk
