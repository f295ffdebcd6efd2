#pragma once
// A simulated game server on 127.0.0.1 for one test: started on a port the system picks,
// stopped when the fixture goes out of scope.
#include <cstdint>

#include "net/UdpSocket.h"
#include "tools/sim/SimServer.h"

namespace tallyhawk {

class SimFixture {
  public:
    // Host and port of options are replaced by 127.0.0.1 and a free port.
    explicit SimFixture(sim::SimOptions options = {});
    ~SimFixture();
    SimFixture(const SimFixture&) = delete;
    SimFixture& operator=(const SimFixture&) = delete;

    sim::SimServer& Server() { return server_; }
    std::uint16_t Port() const { return server_.Port(); }
    Ipv4Address Address() const;  // 127.0.0.1 and Port()

  private:
    static sim::SimOptions OnLoopback(sim::SimOptions options);

    sim::SimServer server_;
};

}  // namespace tallyhawk
