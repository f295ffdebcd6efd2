// A hostile game server on 127.0.0.1 for trying the players log by hand:
//   flood-server [PORT [PLAYERS [SECONDS]]]   (26001, 40, 60)
// Every status reply is as long as a reply can be and renames all its players.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "support/FloodingServer.h"

int main(int argc, char** argv) {
    const auto arg = [&](int i, int fallback) { return argc > i ? std::atoi(argv[i]) : fallback; };
    tallyhawk::FloodingServer server(arg(2, 40), static_cast<std::uint16_t>(arg(1, 26001)));
    std::cout << "flood-server: 127.0.0.1:" << server.Port() << std::endl;
    std::this_thread::sleep_for(std::chrono::seconds(arg(3, 60)));
    std::cout << "flood-server: " << server.Replies() << " replies" << std::endl;
    return 0;
}
