#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "net/UdpEndpoint.h"

namespace tallyhawk {

inline constexpr std::size_t kConsoleHeadBytes = 24;
inline constexpr std::size_t kConsoleTailBytes = 4;

// The datagram that carries a console command, or the password to log in: "/" + text.
std::string ConsoleDatagram(std::string_view text);

// The reply line of one console datagram: without its last 4 and then its first 24 bytes.
std::string TrimConsoleReply(std::string_view datagram);

// Receives datagrams until one is empty (nothing within the time-out, or an empty datagram),
// passing each one's line on, empty lines too.
void DrainConsoleReplies(UdpEndpoint& u, const std::function<void(const std::string&)>& line);

}  // namespace tallyhawk
