#pragma once
// The window's side of the quiet probe (health/StatusProbe.h): it probes the polled server
// while polling is paused and the window is open, and stops otherwise.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "health/StatusProbe.h"

namespace tallyhawk {

class QuietProbe {
  public:
    QuietProbe();

    // Called once a second: probes host:port (the port as typed) while `paused`, else stops.
    void Follow(bool paused, const std::string& host, const std::string& port);
    void Stop();
    bool Running() const { return probe_ && probe_->Running(); }
    std::optional<Moment> LastAnswer() const;

    // Tests shorten the period; a probe started afterwards uses it.
    static void SetPeriod(std::chrono::milliseconds period);

  private:
    std::unique_ptr<StatusProbe> probe_;
};

}  // namespace tallyhawk
