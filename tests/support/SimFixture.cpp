/*
 * Ties a simulated server's run to the life of one object, starting it on construction and
 * stopping it on destruction.
 */
#include "support/SimFixture.h"

namespace tallyhawk {

SimFixture::SimFixture(sim::SimOptions options) : server_(OnLoopback(std::move(options))) {
    server_.Start();
}

SimFixture::~SimFixture() {
    server_.Stop();
}

Ipv4Address SimFixture::Address() const {
    return ResolveIpv4("127.0.0.1", Port());
}

sim::SimOptions SimFixture::OnLoopback(sim::SimOptions options) {
    options.Host = "127.0.0.1";
    // Port 0 lets the system pick a free port.
    options.Port = 0;
    return options;
}

}  // namespace tallyhawk
