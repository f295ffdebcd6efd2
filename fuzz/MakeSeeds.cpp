// Writes the seed corpora of the fuzz targets from what the simulated server really sends:
// status replies of its rosters, framed console datagrams and "sv finger" listings, plus the
// default server list and a few odd variants of it. The same files come out on every run.
// Usage: fuzz_seeds <corpus directory>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "serverlist/ServerTable.h"
#include "tools/sim/ConsoleCommands.h"
#include "tools/sim/ConsoleFrame.h"
#include "tools/sim/ConsoleService.h"
#include "tools/sim/SimMatch.h"
#include "tools/sim/SimRoster.h"
#include "tools/sim/StatusReply.h"

namespace tallyhawk::sim {
namespace {

namespace fs = std::filesystem;

// Every roster and match starts from this one number, which keeps the output the same from run to
// run.
constexpr std::uint32_t kSeed = 7;

// Replaces a file of the same name. Binary mode matters: the line ends and control bytes are part
// of the seeds, and text mode would alter them on Windows.
void Write(const fs::path& dir, const std::string& name, std::string_view bytes) {
    fs::create_directories(dir);
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + (dir / name).string());
    }
}

// The end text follows the last line too, so no lines give an empty text and an empty end simply
// runs the lines together.
std::string Joined(const std::vector<std::string>& lines, std::string_view end) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += end;
    }
    return text;
}

// A fixed clock, so uptime and time left do not depend on when this runs.
std::string StatusOf(const std::vector<SimPlayer>& players) {
    // Both times count from the clock's zero point, 754 seconds (12 min 34 s) apart; now() is
    // never asked.
    const SimMatch match(kSeed, SimMatch::Clock::time_point());
    const auto at = SimMatch::Clock::time_point() + std::chrono::seconds(754);
    StatusFacts facts;
    facts.HostName = "Tallyhawk sim | IGI-2 objective";
    facts.HostPort = 26001;
    facts.MapName = match.MapName();
    facts.UptimeSeconds = match.UptimeSeconds(at);
    facts.TimeLeft = match.TimeLeft(at);
    facts.TimeLimitMinutes = match.TimeLimitMinutes();
    facts.ScoreIgi = match.Score(0);
    facts.ScoreConsp = match.Score(1);
    return BuildStatusReply(facts, players);
}

// Each step is given the same count that the roster was built with. The result depends on the
// arguments and kSeed alone.
std::vector<SimPlayer> ChurnedRoster(int count, int steps) {
    SimRoster roster(kSeed, count);
    for (int i = 0; i < steps; ++i) {
        roster.ChurnStep(count);
    }
    return roster.Players();
}

void StatusSeeds(const fs::path& dir) {
    for (const int count : {0, 3, 12, 64}) {
        Write(dir, "players-" + std::to_string(count), StatusOf(SimRoster(kSeed, count).Players()));
    }
    // Numbers freed by players who left come back out of order of joining.
    Write(dir, "churned", StatusOf(ChurnedRoster(12, 9)));
    Write(dir, "players-100", StatusOf(SimRoster(kSeed, 100).Players()));
    const std::string three = StatusOf(SimRoster(kSeed, 3).Players());
    Write(dir, "padded-3", PadStatusReply(three, 2048));
    // Half of the bytes, wherever that falls, so the cut may split a key or a value.
    Write(dir, "truncated-3", three.substr(0, three.size() / 2));
}

// The datagrams the console answers to one command from a logged-in sender.
std::vector<std::string> ConsoleReplies(const std::string& command,
                                        const std::vector<SimPlayer>& players) {
    // Each call gets a fresh console, so no login carries over from one seed to the next.
    ConsoleService console("letmein");
    const Ipv4Address from{0x7F000001, 40000};
    const auto at = std::chrono::steady_clock::time_point();
    // The login must come first and from the same sender and time as the command; its own replies
    // are not returned.
    console.Handle("/letmein", from, players, at);
    return console.Handle("/" + command, from, players, at).Replies;
}

void ConsoleSeeds(const fs::path& dir) {
    const auto players = ChurnedRoster(12, 5);
    ConsoleService console("letmein");
    const Ipv4Address from{0x7F000001, 40000};
    const auto at = std::chrono::steady_clock::time_point();
    // Sent before the login below, on the same console, so the order of these two calls decides
    // what this seed holds. If there is no reply, at(0) throws and main reports it.
    Write(dir, "refused", console.Handle("/help", from, players, at).Replies.at(0));
    Write(dir, "login", console.Handle("/letmein", from, players, at).Replies.at(0));

    const auto finger = ConsoleReplies("sv finger", players);
    // The second datagram: StoreAddressLines takes addresses from odd indexes, counted from 0.
    Write(dir, "finger-address-datagram", finger.at(1));
    // Frames and texts run on without a separator, giving one long input that holds several
    // frames.
    Write(dir, "finger-datagrams", Joined(finger, ""));
    Write(dir, "unknown-datagram", ConsoleReplies("sv nothing", players).at(0));
    Write(dir, "short-datagram", FrameToLength("", 20));
    // The listing as the address refresh sees it: the lines without their frames.
    Write(dir, "finger-churned", Joined(FingerListing(players), "\n"));
    Write(dir, "finger-3", Joined(FingerListing(SimRoster(kSeed, 3).Players()), "\n"));
    // A listing without players, for the case where no address line comes.
    Write(dir, "finger-0", Joined(FingerListing({}), "\n"));
    Write(dir, "help", Joined(RunConsoleCommand("help", players), "\n"));
}

void ServerListSeeds(const fs::path& dir) {
    const auto lines = DefaultServerLines();
    Write(dir, "default", Joined(lines, "\r\n"));
    Write(dir, "default-lf", Joined(lines, "\n"));
    Write(dir, "lone-cr", "Selection!\r127.0.0.1\r\n26001\r\nnext\rname\r\nlocalhost\r\n1\r\n");
    // Reading stops at the Ctrl-Z, yet the bytes from there on must survive a removal. The literal
    // is split because "\x1aafter" would take the "a" as another hexadecimal digit.
    Write(dir, "ctrl-z", Joined(lines, "\r\n") + "\x1a" + "after\r\nthe\r\nend\r\n");
    // Five lines, the last without a line end: the second entry has a name and a host but no port.
    Write(dir, "ends-in-entry", "Selection!\r\n127.0.0.1\r\n26001\r\nHalf\r\nlocalhost");
    // Ten lines: a blank entry, a full one, another blank one, and a fourth that has just one
    // blank line.
    Write(dir, "blank-entries", "\r\n\r\n\r\nSelection!\r\n127.0.0.1\r\n26001\r\n\r\n\r\n\r\n\r\n");
    Write(dir, "empty", "");
}

void IntSeeds(const fs::path& dir) {
    // Both ends of the range, signs, blanks and hexadecimal forms, then texts to refuse:
    // "2147483648" is one too large, "12 " and "1e3" hold more than digits. The last needs its
    // length of 7 given, or the view would end at the NUL and lose "junk".
    const std::vector<std::string_view> texts = {"0",
                                                 "26001",
                                                 "-2147483648",
                                                 "2147483647",
                                                 "  -17",
                                                 "$FFFFFFFF",
                                                 "0x7fffffff",
                                                 "-xA",
                                                 "+12",
                                                 "2147483648",
                                                 "12 ",
                                                 "1e3",
                                                 std::string_view("42\0junk", 7)};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Write(dir, "int-" + std::to_string(i), texts[i]);
    }
}

}  // namespace
}  // namespace tallyhawk::sim

// Returns 2 for a wrong call, 1 when a seed cannot be made or written, and 0 when all are there. A
// failure stops the run, but files written before it stay.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus directory>\n");
        return 2;
    }
    try {
        const std::filesystem::path root = argv[1];
        // Each folder bears the name of the fuzz target that reads it.
        tallyhawk::sim::StatusSeeds(root / "FuzzStatusReply");
        tallyhawk::sim::StatusSeeds(root / "FuzzDecodeReference");  // the same replies
        tallyhawk::sim::ConsoleSeeds(root / "FuzzConsoleReply");
        tallyhawk::sim::ServerListSeeds(root / "FuzzServerList");
        tallyhawk::sim::IntSeeds(root / "FuzzIntConvert");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", error.what());
        return 1;
    }
    return 0;
}
