/*
 * Starts one simulator per entry, pairs it with a hidden session, and points one background poller
 * at all of them. The index i means the same server in sims_, sessions_ and fed_, while poll
 * results are matched by their host:port key. Results reach the sessions only while FeedUntil
 * runs, on the caller's thread.
 */
#include "support/HiddenFleet.h"

#include <thread>

#include "playerlog/LogFile.h"
#include "program/BackgroundFeed.h"
#include "support/RosterEvents.h"

namespace tallyhawk {

sim::SimOptions NamedSim(const std::string& name, int players) {
    sim::SimOptions options;
    options.HostName = name;
    options.Players = players;
    return options;
}

HiddenFleet::HiddenFleet(const std::vector<sim::SimOptions>& servers, ScheduleRules rules)
    : config(dir / "config.cfg"), poller_(rules) {
    std::vector<PollTarget> targets;
    for (const sim::SimOptions& options : servers) {
        sims_.push_back(std::make_unique<SimFixture>(options));
        sessions_.push_back(std::make_unique<ServerSession>(config, actions));
        sessions_.back()->Shown = false;
        // The port is read from the running simulator, so the simulator has to be created before
        // its target.
        targets.push_back({"127.0.0.1", sims_.back()->Port()});
    }
    fed_.resize(servers.size());
    poller_.SetTargets(targets);
}

std::string HiddenFleet::Key(std::size_t i) const {
    return PollTarget{"127.0.0.1", sims_[i]->Port()}.Key();
}

bool HiddenFleet::FeedUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // done() is asked before anything is taken, so a condition that already holds returns true
    // with no result fed.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (BackgroundResult& result : poller_.TakeResults()) {
            for (std::size_t i = 0; i < sims_.size(); ++i) {
                if (result.Key == Key(i)) {
                    TakeBackgroundResult(*sessions_[i], result, window);
                    // The move comes last because the session has to read the result first.
                    fed_[i].push_back(std::move(result));
                }
            }
        }
    }
    return true;
}

std::filesystem::path HiddenFleet::LogFile() const {
    return PlayerLogFile(config);
}

std::vector<std::vector<std::string>> HiddenFleet::RowsOf(std::size_t i) const {
    std::vector<std::vector<std::string>> rows;
    if (!std::filesystem::exists(LogFile())) {
        return rows;
    }
    for (auto& row : PlayerLogRows(LogFile())) {
        // Column 2 is the host:port cell, which ties a row to a server whatever its host name
        // says.
        if (row.size() > 3 && row[2] == Key(i)) {
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

}  // namespace tallyhawk
