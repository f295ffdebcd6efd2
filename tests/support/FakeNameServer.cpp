/*
 * Replaces the process-wide host lookup and its clock with functions that a test controls, and
 * puts the defaults back on destruction. Each lookup takes its reply from the script or the
 * standing reply, waits, then returns or throws.
 */
#include "support/FakeNameServer.h"

#include <string>
#include <utility>

namespace tallyhawk {

FakeNameServer::FakeNameServer(std::chrono::milliseconds delay, Reply reply, std::uint32_t address,
                               std::vector<Reply> replies) {
    // No lock yet: no lookup can reach the state before SetHostLookup below.
    state_->reply = reply;
    state_->script = std::move(replies);
    SetHostLookup([state = state_, delay, address](const std::string& host) {
        return Answer(*state, delay, address, host);
    });
}

FakeNameServer::~FakeNameServer() {
    SetHostLookup({});
    {
        const std::lock_guard lock(state_->mutex);
        // Set under the mutex, or a lookup about to wait could miss the wake-up.
        state_->release = true;
    }
    state_->released.notify_all();
}

void FakeNameServer::SetReply(Reply reply) {
    const std::lock_guard lock(state_->mutex);
    state_->reply = reply;
}

std::uint32_t FakeNameServer::Answer(State& state, std::chrono::milliseconds delay,
                                     std::uint32_t address, const std::string& host) {
    const int ask = state.asked++;
    std::unique_lock lock(state.mutex);
    // With a script of 2, asks 0 and 1 use it and ask 2 gets the standing reply.
    const Reply reply = static_cast<std::size_t>(ask) < state.script.size()
                            ? state.script[static_cast<std::size_t>(ask)]
                            : state.reply;
    const auto wait = reply == Reply::Never ? std::chrono::hours(1) : delay;
    state.released.wait_for(lock, wait, [&state] { return state.release; });
    switch (reply) {
        case Reply::Address:
            return address;
        case Reply::NoSuchName:
            throw LookupError(LookupFailure::NoSuchName,
                              "Cannot resolve host '" + host + "': no such name");
        case Reply::Broken:
        // Once released, an unanswered ask fails like a broken server.
        case Reply::Never:
            break;
    }
    throw NetError("Cannot resolve host '" + host + "': the name server is broken");
}

LookupTime::LookupTime() {
    SetLookupClock([state = state_] {
        // fetch_add returns the old shift, so the step is added again: steps of 100 read 100, then
        // 200.
        const auto shift = state->shiftMs.fetch_add(state->stepMs.load()) + state->stepMs.load();
        return std::chrono::steady_clock::now() + std::chrono::milliseconds(shift);
    });
}

LookupTime::~LookupTime() {
    SetLookupClock({});
}

void LookupTime::Advance(std::chrono::milliseconds by) {
    state_->shiftMs += by.count();
}

void LookupTime::RunFast(std::chrono::milliseconds step) {
    state_->stepMs = step.count();
}

}  // namespace tallyhawk
