#pragma once
// Servers the window does not show, as the program keeps them: simulators on 127.0.0.1, one
// hidden session each beside one config.cfg, fed from a real background poller.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionsState.h"
#include "program/ServerSession.h"
#include "schedule/BackgroundPoller.h"
#include "support/FakeView.h"
#include "support/SimFixture.h"
#include "support/TempDir.h"

namespace tallyhawk {

sim::SimOptions NamedSim(const std::string& name, int players);

class HiddenFleet {
  public:
    HiddenFleet(const std::vector<sim::SimOptions>& servers, ScheduleRules rules);

    SimFixture& Sim(std::size_t i) { return *sims_[i]; }
    ServerSession& Session(std::size_t i) { return *sessions_[i]; }
    std::string Key(std::size_t i) const;
    // Feeds every result to its session until done() holds; false when limit passed first.
    bool FeedUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds limit = std::chrono::seconds(20));
    // What was fed, per server, oldest first.
    const std::vector<BackgroundResult>& Fed(std::size_t i) const { return fed_[i]; }
    std::filesystem::path LogFile() const;
    // The players log's rows of server i, without the header.
    std::vector<std::vector<std::string>> RowsOf(std::size_t i) const;

    TempDir dir;
    const std::filesystem::path config;
    ActionsState actions;
    FakeView window;

  private:
    std::vector<std::unique_ptr<SimFixture>> sims_;
    std::vector<std::unique_ptr<ServerSession>> sessions_;
    std::vector<std::vector<BackgroundResult>> fed_;
    BackgroundPoller poller_;
};

}  // namespace tallyhawk
