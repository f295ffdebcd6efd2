#pragma once
// What a poll of the server tells those who follow it (the players log, the health rules, the
// address refresh, the actions' roster, the watch list). Listeners are registered once, at
// start-up, and each event reaches them in the order they were registered; the poll names none
// of them.
#include <string>
#include <vector>

#include "model/Controls.h"
#include "model/Moment.h"
#include "model/StatusSummary.h"
#include "model/StopReason.h"

namespace tallyhawk {

class PollListener {
  public:
    virtual ~PollListener() = default;
    // A status reply (over 10 bytes) came, before it is decoded.
    virtual void ReplyReceived(const Moment& /*at*/) {}
    // The reply is decoded and shown; its players are in the link's table.
    virtual void ReplyDecoded(const StatusSummary& /*summary*/, Controls& /*view*/) {}
    // The console's address listing of this poll is stored in the link's addresses.
    virtual void AddressesListed(Controls& /*view*/) {}
    // The status receive failed; note is what the wait line added.
    virtual void ReceiveFailed(const std::string& /*note*/, Controls& /*view*/) {}
    // The poll is over, with or without a reply.
    virtual void PollDone(Controls& /*view*/) {}
    // Polling stopped seeing the server (paused by the user or by failures, or another server
    // was picked), and why.
    virtual void PollingStopped(StopReason /*why*/, Controls& /*view*/) {}
    virtual void PollingResumed() {}
    // Another server (or none) is polled from now on: nothing of the old one holds.
    virtual void ServerChanged(const Moment& /*at*/, Controls& /*view*/) {}
};

class PollEvents {
  public:
    void Listen(PollListener& listener) { listeners_.push_back(&listener); }

    void ReplyReceived(const Moment& at) const {
        Each([&](PollListener& l) { l.ReplyReceived(at); });
    }
    void ReplyDecoded(const StatusSummary& summary, Controls& view) const {
        Each([&](PollListener& l) { l.ReplyDecoded(summary, view); });
    }
    void AddressesListed(Controls& view) const {
        Each([&](PollListener& l) { l.AddressesListed(view); });
    }
    void ReceiveFailed(const std::string& note, Controls& view) const {
        Each([&](PollListener& l) { l.ReceiveFailed(note, view); });
    }
    void PollDone(Controls& view) const {
        Each([&](PollListener& l) { l.PollDone(view); });
    }
    void PollingStopped(StopReason why, Controls& view) const {
        Each([&](PollListener& l) { l.PollingStopped(why, view); });
    }
    void PollingResumed() const {
        Each([&](PollListener& l) { l.PollingResumed(); });
    }
    void ServerChanged(const Moment& at, Controls& view) const {
        Each([&](PollListener& l) { l.ServerChanged(at, view); });
    }

  private:
    template <class Call>
    void Each(const Call& call) const {
        for (PollListener* listener : listeners_) {
            call(*listener);
        }
    }

    std::vector<PollListener*> listeners_;
};

}  // namespace tallyhawk
