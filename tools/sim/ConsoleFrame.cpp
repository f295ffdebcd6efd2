/*
 * Wraps console text in the fixed head and tail, at its natural length or at an exact one.
 */
#include "ConsoleFrame.h"

namespace tallyhawk::sim {

std::string FrameConsoleLine(std::string_view line) {
    std::string datagram;
    datagram.reserve(kConsoleHead.size() + line.size() + kConsoleTail.size());
    datagram.append(kConsoleHead).append(line).append(kConsoleTail);
    return datagram;
}

std::string FrameToLength(std::string_view line, std::size_t length) {
    const std::size_t frame = kConsoleHead.size() + kConsoleTail.size();
    // Tested first because length - frame is unsigned and would wrap around. The frame takes 28
    // bytes, so a length of 65 leaves 37 for text.
    if (length < frame) {
        return FrameConsoleLine("").substr(0, length);
    }
    std::string fitted(line.substr(0, length - frame));
    fitted.resize(length - frame, '.');
    return FrameConsoleLine(fitted);
}

}  // namespace tallyhawk::sim
