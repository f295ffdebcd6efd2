/*
 * Sends one status query and reads on the caller's thread until a status reply, an empty receive
 * or the deadline ends the loop. The players are decoded into a local table, so no session's state
 * is touched.
 */
#include "program/WhoIsOn.h"

#include <chrono>
#include <exception>

#include "model/PollTiming.h"
#include "status/DecodeStatus.h"

namespace tallyhawk {

std::optional<std::vector<PlayerSlot>> AskWhoIsOn(UdpEndpoint& u) {
    using Clock = std::chrono::steady_clock;
    try {
        u.Send(kStatusQuery);
        // Bounds the loop when other datagrams keep arriving. It is checked after a read, so there
        // is at least one Receive, and one begun just before the deadline may end after it.
        const auto deadline =
            Clock::now() + std::chrono::milliseconds(UdpEndpoint::kReceiveTimeoutMs);
        do {
            const std::string reply = u.Receive();
            if (reply.empty()) {
                return std::nullopt;
            }
            if (reply.size() >= kMinStatusReplyBytes && reply.front() == '\\') {
                PlayerTable players;
                const StatusSummary summary = DecodeStatus(reply, players);
                return ReplyPlayers(players, summary.NumPlayers);
            }
        } while (Clock::now() < deadline);
    } catch (const std::exception&) {
        // A reply that does not decode says nothing sure of who is on.
    }
    return std::nullopt;
}

}  // namespace tallyhawk
