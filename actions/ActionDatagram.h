#pragma once
// The datagram a player action sends, "/" and the filled command, and why it must not go.
#include <cstddef>
#include <string>
#include <string_view>

#include "actions/ActionTemplate.h"
#include "console/ConsoleReply.h"
#include "net/UdpEndpoint.h"

namespace tallyhawk {

// The console answers each line in one datagram, a 24-byte head, the line and a 4-byte tail,
// and no datagram over the receive buffer's 8192 bytes comes back whole: a console line is
// taken to be at most 8164 bytes, and a longer command is never sent.
inline constexpr std::size_t kMostActionDatagramBytes =
    UdpEndpoint::kReceiveBufferSize - kConsoleHeadBytes - kConsoleTailBytes;

struct ActionDatagram {
    std::string Datagram;  // empty when the template cannot be filled
    std::string Refusal;   // empty when it may go
};

// Fills the template (FillTemplate); a filled datagram that is too long, or that carries a name
// RiskyName holds risky while refuseRiskyNames is set, is kept to be shown, with the refusal.
// An action that only names the player by number carries no name.
ActionDatagram MakeActionDatagram(std::string_view text, const ActionTarget& target,
                                  const ActionInputs& inputs, bool refuseRiskyNames);

}  // namespace tallyhawk
