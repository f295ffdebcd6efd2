/*
 * Turns the "recv" lines of the simulator's log into datagrams with real time points, so that
 * tests can measure when requests came. TimedReceivedBySim parses the file line by line in log
 * order, and MomentsOf then picks the times of one text within a window.
 */
#include "support/SimTimeline.h"

#include <cstdio>
#include <fstream>

namespace tallyhawk {

namespace {

using namespace std::chrono;

// "2026-12-15 22:19:58.123Z recv 127.0.0.1:4000 \status\"
bool ParseLine(const std::string& line, TimedDatagram& out) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0, used = 0;
    // %*s and %n do not add to the count, so seven only proves that the numbers were read. used
    // stays 0 unless "Z recv", the sender and the blank after it matched too.
    if (std::sscanf(line.c_str(), "%d-%d-%d %d:%d:%d.%dZ recv %*s %n", &y, &mo, &d, &h, &mi, &s,
                    &ms, &used) != 7 ||
        used == 0) {
        return false;
    }
    const sys_days day = year{y} / month{static_cast<unsigned>(mo)} / static_cast<unsigned>(d);
    // The fraction is taken as a whole number of milliseconds, so it must have three digits: .123
    // is 123 ms, but .5 would be read as 5 ms.
    out.at = time_point_cast<system_clock::duration>(day + hours{h} + minutes{mi} + seconds{s} +
                                                     milliseconds{ms});
    out.text = line.substr(static_cast<std::size_t>(used));
    return true;
}

}  // namespace

std::vector<TimedDatagram> TimedReceivedBySim(const std::filesystem::path& simLog) {
    std::vector<TimedDatagram> received;
    std::ifstream in(simLog, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        TimedDatagram datagram;
        if (ParseLine(line, datagram)) {
            received.push_back(datagram);
        }
    }
    return received;
}

std::vector<system_clock::time_point> MomentsOf(const std::vector<TimedDatagram>& received,
                                                const std::string& text,
                                                system_clock::time_point from,
                                                system_clock::time_point to) {
    std::vector<system_clock::time_point> moments;
    for (const TimedDatagram& datagram : received) {
        // Both ends of the window are included.
        if (datagram.text == text && datagram.at >= from && datagram.at <= to) {
            moments.push_back(datagram.at);
        }
    }
    return moments;
}

}  // namespace tallyhawk
