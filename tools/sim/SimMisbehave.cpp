// The user's controls of SimServer: one misbehaviour at a time, built from the test controls.
#include "SimServer.h"

namespace tallyhawk::sim {

void SimServer::Misbehave(const Misbehaviour& how) {
    using Kind = Misbehaviour::Kind;
    SetSilent(how.What == Kind::Silent);
    SetReplyDelay(std::chrono::milliseconds(how.What == Kind::Late ? how.LateMs : 0));
    SetDoubleReplies(how.What == Kind::Double);
    SetOversizeStatus(how.What == Kind::Oversize);
    SetTruncatedStatus(how.What == Kind::Truncate ? std::optional(how.Bytes) : std::nullopt);
    // One hand-over for both sockets: the change waits for the loop once.
    work_.Do([this, &how] {
        SetOtherPort(how.What == Kind::OtherPort);
        SetClosed(how.What == Kind::Closed);
    });
    std::lock_guard lock(mutex_);
    misbehaviour_ = how;
    log_.Note("misbehaviour: " + DescribeMisbehaviour(how));
}

Misbehaviour SimServer::CurrentMisbehaviour() const {
    std::lock_guard lock(mutex_);
    return misbehaviour_;
}

void SimServer::SetReplyDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    delay_ = delay;
}

void SimServer::SetDoubleReplies(bool on) {
    std::lock_guard lock(mutex_);
    double_ = on;
}

}  // namespace tallyhawk::sim
