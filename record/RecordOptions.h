#pragma once
// What `tallyhawk --record` is asked to do, as the command line said it.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "alerts/AlertTransport.h"
#include "schedule/PollSchedule.h"

namespace tallyhawk {

struct RecordOptions {
    std::filesystem::path ConfigFile = "config.cfg";
    bool Quiet = false;                              // notices only, no console lines
    std::chrono::milliseconds Period{10000};         // between two polls of one server
    std::optional<std::filesystem::path> Passwords;  // lines host:port<TAB>password
    std::chrono::milliseconds ListCheck{3000};       // between two looks at config.cfg's stamp
    std::chrono::milliseconds LoginRetry{60000};     // between two logins to a server that forgot
    // How the outputs of alerts.cfg beside the list are reached; none: no alert is sent.
    std::shared_ptr<AlertTransport> Alerts;
    // A silent server is asked again after each of these in turn, the last one from then on.
    std::vector<std::chrono::milliseconds> SilentBackoff = ScheduleRules{}.Backoff;
    // At the end, how long the alerts still waiting may take to go.
    std::chrono::milliseconds AlertsFlush{1500};
    // How long the end waits for the store's last round, from the end's start (beside the
    // alerts' flush): a store that does not answer by then is left, its lines in the log.
    std::chrono::milliseconds StoreFlush{1700};
};

// The period's bounds, in seconds.
inline constexpr int kRecordPeriodMin = 5;
inline constexpr int kRecordPeriodMax = 300;

}  // namespace tallyhawk
