#pragma once
// The real window on the offscreen platform, started in a scratch folder whose config.cfg
// points at a simulated game server on loopback, as a person would start it. Timer1 is stopped so
// the benchmarks tick by hand.
#include <filesystem>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "tools/sim/SimServer.h"

namespace tallyhawk {

// A full server: as many players as the simulator's default slots.
inline constexpr int kBenchPlayers = 32;

class SimWindow {
  public:
    // With a password the simulator takes console logins.
    // others: more servers' ports, listed after the simulator, polled behind it.
    explicit SimWindow(int players = kBenchPlayers, const std::string& password = {},
                       const std::vector<std::uint16_t>& others = {});
    ~SimWindow();
    SimWindow(const SimWindow&) = delete;
    SimWindow& operator=(const SimWindow&) = delete;

    TForm1& Form() { return *form_; }
    const std::filesystem::path& Folder() const { return dir_; }
    sim::SimServer& Server() { return server_; }
    // Whether the information box and the first row of a team table show a reply.
    bool ShowsStatus() const;

  private:
    std::filesystem::path dir_;
    sim::SimServer server_;
    std::unique_ptr<TForm1> form_;
};

}  // namespace tallyhawk
