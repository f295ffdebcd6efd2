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

// No real listing or command output comes near these; a server that never stops talking
// must not hold the window for ever. What is left is taken by later receives.
inline constexpr int kDrainMaxDatagrams = 1000;
inline constexpr int kDrainMaxMs = 10000;

// Receives datagrams until one is empty (nothing within the time-out, or an empty datagram),
// passing each one's line on, empty lines too; stops early after kDrainMaxDatagrams datagrams
// or kDrainMaxMs.
void DrainConsoleReplies(UdpEndpoint& u, const std::function<void(const std::string&)>& line);

}  // namespace tallyhawk
