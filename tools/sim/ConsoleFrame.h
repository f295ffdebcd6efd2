#pragma once
// Console reply datagrams: a fixed 24-byte head, one output line, a fixed 4-byte tail.
#include <cstddef>
#include <string>
#include <string_view>

namespace tallyhawk::sim {

inline constexpr std::string_view kConsoleHead = "IGI2 rcon out [sim] >>> ";
inline constexpr std::string_view kConsoleTail = " <<\n";
static_assert(kConsoleHead.size() == 24);
static_assert(kConsoleTail.size() == 4);

std::string FrameConsoleLine(std::string_view line);

// A framed line of exactly length bytes: the line is cut or padded with '.' to fit, and a
// length below the frame gives the first length bytes of the frame.
std::string FrameToLength(std::string_view line, std::size_t length);

}  // namespace tallyhawk::sim
