/*
 * Keeps a status probe while polling is paused and the address is usable, and destroys it
 * otherwise; the period is shared by the whole process and read when a probe is made.
 */
#include "app/QuietProbe.h"

#include "model/IntConvert.h"

namespace tallyhawk {

namespace {

std::chrono::milliseconds period = kProbePeriod;

}  // namespace

QuietProbe::QuietProbe() = default;

void QuietProbe::SetPeriod(std::chrono::milliseconds ms) {
    period = ms;
}

void QuietProbe::Follow(bool paused, const std::string& host, const std::string& port) {
    const auto number = TryStrToInt(port);
    // "0", "65536" or "abc" stops the probe, so the cast below can't wrap.
    if (!paused || host.empty() || !number || *number <= 0 || *number > 65535) {
        Stop();
        return;
    }
    if (!probe_) {
        probe_ = std::make_unique<StatusProbe>(period);
    }
    probe_->Start(host, static_cast<std::uint16_t>(*number));
}

void QuietProbe::Stop() {
    probe_.reset();
}

std::optional<Moment> QuietProbe::LastAnswer() const {
    return probe_ ? probe_->LastAnswer() : std::nullopt;
}

}  // namespace tallyhawk
