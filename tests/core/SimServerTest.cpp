// The simulated game server, driven over real UDP on 127.0.0.1.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "net/UdpEndpoint.h"
#include "net/UdpSocket.h"
#include "support/SimFixture.h"
#include "support/SplitAt.h"
#include "support/TempDir.h"
#include "support/Wine.h"
#include "tools/sim/SimArgs.h"
#include "tools/sim/SimRoster.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;
using sim::ConsoleRecord;
using sim::SimOptions;
using sim::SimPlayer;

// Runs the simulated server inside the test process and checks its status replies, faults, roster,
// console, log and argument parsing, partly by real datagrams and partly by direct calls. Tests
// set the server's state through sim.Server() and then query it with a Client. Logins belong to
// the sender's address and port, so each Client is a console user of its own and has to send the
// password before its commands are obeyed. Reply lists end after a stretch of silence, so the
// waits defined here decide both how long a test runs and what counts as no answer.
constexpr auto kReplyWait = 2000ms;
constexpr auto kGather = 300ms;  // loopback replies come well within this
constexpr auto kQuiet = 800ms;   // longer than the program's 700 ms receive time-out
const std::string kStatus = "\\status\\";
const std::string kPassword = "Open sesame 7";

class Client {
  public:
    // Port 0 lets the system pick a free port. Binding here rather than at the first send makes
    // Address() usable at once, for instance to ask whether this client is logged in.
    Client() { socket_.Bind("127.0.0.1", 0); }

    Ipv4Address Address() const { return ResolveIpv4("127.0.0.1", socket_.LocalPort()); }
    void Send(std::uint16_t port, const std::string& bytes) {
        socket_.SendTo(ResolveIpv4("127.0.0.1", port), bytes);
    }
    std::optional<Datagram> Receive(std::chrono::milliseconds wait = kReplyWait) {
        return socket_.ReceiveFrom(std::chrono::steady_clock::now() + wait);
    }
    // Takes the first datagram only; further ones stay queued for the next receive on this socket.
    // A time-out gives a text that no expected reply equals, so the comparison fails with a
    // readable message.
    std::string Ask(std::uint16_t port, const std::string& bytes) {
        Send(port, bytes);
        const auto reply = Receive();
        return reply ? reply->bytes : "<no reply>";
    }
    // Every datagram until the server has been quiet for a while.
    std::vector<std::string> AskAll(std::uint16_t port, const std::string& bytes,
                                    std::chrono::milliseconds quiet = kGather) {
        Send(port, bytes);
        std::vector<std::string> replies;
        // The wait begins anew after every datagram: with 300 ms of quiet, replies at 0, 200 and
        // 400 ms are all gathered and the call returns at about 700 ms. Replies to an earlier
        // plain Send that were not yet read are gathered too.
        while (const auto reply = Receive(quiet)) {
            replies.push_back(reply->bytes);
        }
        return replies;
    }

  private:
    UdpSocket socket_;
};

bool IsDigits(const std::string& text) {
    // The test for empty is needed because all_of is true for an empty range.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The line inside a console datagram: 24 bytes of head and 4 of tail dropped.
std::string Inner(const std::string& datagram) {
    // The size check comes first because size() - 28 is unsigned and would wrap for a shorter
    // datagram. A 65-byte reply has 37 bytes inside; one of exactly 28 gives an empty line.
    return datagram.size() < 28 ? "<short: " + datagram + ">"
                                : datagram.substr(24, datagram.size() - 28);
}

// Keeps the order, so line i comes from datagram i.
std::vector<std::string> Inner(const std::vector<std::string>& datagrams) {
    std::vector<std::string> lines;
    for (const auto& datagram : datagrams) {
        lines.push_back(Inner(datagram));
    }
    return lines;
}

SimPlayer Named(int number, std::string name) {
    SimPlayer player;
    player.Number = number;
    player.Name = std::move(name);
    return player;
}

// Without a password the server ignores console datagrams altogether, so the console tests start
// from these options.
SimOptions WithConsole() {
    SimOptions options;
    options.Password = kPassword;
    return options;
}

std::vector<SimPlayer> ThreePlayers() {
    // Deliberately out of order (42, 3, 17), so that a reply sorted by number can be told from one
    // in insertion order. The names carry spaces, punctuation and a Latin-1 byte, which must come
    // through unchanged.
    return {{42, "x y", 7, 7, 300, 1, "203.0.113.99:1024"},
            {3, "Ren\xE9 the 3rd", 12, 4, 80, 1, "192.0.2.10:2302"},
            {17, "Mr. Boom!", 0, 9, 45, 0, "198.51.100.7:4000"}};
}

// ---- status ----

TEST(SimServerStatus, KeysComeInOrderAndPlayersAreKeyedByNumber) {
    SimFixture sim;
    sim.Server().SetRoster(ThreePlayers());
    // Compared by position and not through a map, because "bwidth" and "maxout" each occur twice.
    const std::vector<std::string> keys = {
        "gamename", "gamever",    "location",   "hostname",  "hostport",    "mapname",
        "gametype", "numplayers", "maxplayers", "gamemode",  "bwidth",      "maxout",
        "uptime",   "timeleft",   "mapstat",    "timelimit", "autobalance", "teamdamage",
        "sniper",   "bombrepos",  "specmode",   "pingmax",   "plossmax",    "bwidth",
        "maxout",   "dedicated",  "password",   "team_t0",   "team_t1",     "score_t0",
        "score_t1"};
    for (const auto& query : std::vector<std::string>{kStatus, kStatus + "xserverquery"}) {
        SCOPED_TRACE(query);
        Client client;
        const std::string reply = client.Ask(sim.Port(), query);
        const auto items = SplitAt(reply, '\\');
        // The leading backslash yields an empty item 0, the 31 keys with their values fill items 1
        // to 62, each player takes 10, and the tail splits into "final", an empty item, "queryid"
        // and "id.1". Three players make 63 + 30 + 4 = 97.
        ASSERT_EQ(items.size(), 63u + 3 * 10 + 4) << reply;
        EXPECT_EQ(items[0], "");
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(items[1 + 2 * i], keys[i]) << "item " << 1 + 2 * i;
        }
        // The value of key i stands at 2 + 2 * i: "numplayers" is key 7, so its count is item 16.
        EXPECT_EQ(items[2], "igi2");
        EXPECT_EQ(items[8], sim.Server().Options().HostName);
        EXPECT_EQ(items[10], std::to_string(sim.Port()));
        EXPECT_EQ(items[16], "3");
        EXPECT_EQ(items[18], std::to_string(sim.Server().Options().MaxPlayers));
        EXPECT_TRUE(IsDigits(items[60])) << items[60];
        EXPECT_TRUE(IsDigits(items[62])) << items[62];
        // Ordered by number, keyed by number: the first record is player 3, not player 0.
        const std::vector<std::vector<std::string>> records = {
            {"player_3", "Ren\xE9 the 3rd", "frags_3", "12", "deaths_3", "4", "ping_3", "80",
             "team_3", "1"},
            {"player_17", "Mr. Boom!", "frags_17", "0", "deaths_17", "9", "ping_17", "45",
             "team_17", "0"},
            {"player_42", "x y", "frags_42", "7", "deaths_42", "7", "ping_42", "300", "team_42",
             "1"}};
        for (std::size_t p = 0; p < records.size(); ++p) {
            // Player records follow the 63 leading items without a gap, so the second one (p = 1)
            // covers items 73 to 82.
            const std::vector<std::string> got(items.begin() + 63 + 10 * p,
                                               items.begin() + 73 + 10 * p);
            EXPECT_EQ(got, records[p]);
        }
        EXPECT_TRUE(reply.ends_with("\\final\\\\queryid\\id.1")) << reply;
    }
}

TEST(SimServerStatus, AFullServerOfHundredPlayersFitsOneDatagramOfTheProgram) {
    SimFixture sim;
    sim.Server().SetRosterSize(100);
    Client client;
    const std::string reply = client.Ask(sim.Port(), kStatus);
    const auto items = SplitAt(reply, '\\');
    ASSERT_EQ(items.size(), 63u + 100 * 10 + 4);
    EXPECT_EQ(items[16], "100");
    EXPECT_EQ(items[18], "100");
    // A full roster uses every number from 0 to 99 once, so here position and player number agree,
    // unlike with three scattered players.
    for (int n = 0; n < 100; ++n) {
        EXPECT_EQ(items[63 + 10 * n], "player_" + std::to_string(n));
    }
    // The program reads a status reply into a buffer of this size, so the largest regular roster
    // has to fit.
    EXPECT_LE(reply.size(), UdpEndpoint::kReceiveBufferSize);
}

TEST(SimServerStatus, RefusesRostersNoServerCouldHave) {
    auto hundredAndOne = [] {
        std::vector<SimPlayer> players(101);
        for (int i = 0; i < 101; ++i) {
            // The remainder keeps every number within 0 to 99, so the last player gets 0 again:
            // 101 players cannot all have different valid numbers.
            players[i].Number = i % 100;
        }
        return players;
    };
    // Numbers run from 0 to 99, which puts 100 and -1 just outside. A backslash separates the
    // items of a status reply, so one inside a name would shift all items after it.
    const std::vector<std::pair<const char*, std::vector<SimPlayer>>> cases = {
        {"101 players", hundredAndOne()},          {"number 100", {Named(100, "a")}},
        {"number -1", {Named(-1, "a")}},           {"number twice", {Named(5, "a"), Named(5, "b")}},
        {"backslash in name", {Named(5, "a\\b")}},
    };
    SimFixture sim;
    for (const auto& [what, players] : cases) {
        EXPECT_THROW(sim.Server().SetRoster(players), std::invalid_argument) << what;
    }
}

TEST(SimServerStatus, OversizeReplyIsOneLargeDatagramThatStillEndsProperly) {
    SimFixture sim;
    sim.Server().SetOversizeStatus(true);
    Client client;
    const std::string reply = client.Ask(sim.Port(), kStatus);
    EXPECT_EQ(reply.size(), sim::SimServer::kOversizeBytes);
    // Larger than the program's receive buffer, yet with regular start and end, so the size is
    // what sets this reply apart.
    EXPECT_GT(reply.size(), UdpEndpoint::kReceiveBufferSize);
    EXPECT_TRUE(reply.starts_with("\\gamename\\igi2\\")) << reply.substr(0, 40);
    EXPECT_TRUE(reply.ends_with("\\final\\\\queryid\\id.1"));
}

TEST(SimServerStatus, TruncatedReplyIsCutAtTheGivenByte) {
    SimFixture sim;
    Client client;
    const std::string whole = client.Ask(sim.Port(), kStatus);
    ASSERT_GT(whole.size(), 200u);
    // The key "\gamename\" is 10 bytes long: a cut at 10 leaves it without a value, and a cut at
    // 11 leaves just the "i" of "igi2".
    for (const std::size_t cut : {1u, 10u, 11u, 200u}) {
        sim.Server().SetTruncatedStatus(cut);
        EXPECT_EQ(client.Ask(sim.Port(), kStatus), whole.substr(0, cut)) << cut;
    }
    // An empty optional switches the cut off; the next reply has to be longer than the largest cut
    // tried.
    sim.Server().SetTruncatedStatus(std::nullopt);
    EXPECT_GT(client.Ask(sim.Port(), kStatus).size(), 200u);
}

TEST(SimServerStatus, OverrideIsSentByteForByte) {
    SimFixture sim;
    Client client;
    // Text without any key, a key without a value, and raw bytes. The explicit length of 6 keeps
    // what follows the zero byte, where a plain C string would end after "a".
    const std::vector<std::string> overrides = {"0123456789", "\\hostname\\",
                                                std::string("a\0b\xFF\\c", 6)};
    for (const auto& bytes : overrides) {
        sim.Server().SetStatusOverride(bytes);
        EXPECT_EQ(client.Ask(sim.Port(), kStatus), bytes);
    }
}

// ---- misbehaving server ----

TEST(SimServerFaults, SilentServerAnswersNothingUntilItSpeaksAgain) {
    SimFixture sim(WithConsole());
    Client client;
    sim.Server().SetSilent(true);
    EXPECT_TRUE(client.AskAll(sim.Port(), kStatus, kQuiet).empty());
    EXPECT_TRUE(client.AskAll(sim.Port(), "/" + kPassword, kQuiet).empty());
    // The server must have ignored the password and not merely withheld its reply, or the client
    // would now be logged in.
    EXPECT_FALSE(sim.Server().IsLoggedIn(client.Address()));
    sim.Server().SetSilent(false);
    EXPECT_TRUE(client.Ask(sim.Port(), kStatus).starts_with("\\gamename\\"));
}

TEST(SimServerFaults, ClosedPortIsReportedUnreachableUntilReopened) {
    SKIP_UNDER_WINE("it reports a refused port only through SO_ERROR, never to select or recv");
    SimFixture sim;
    // Remembered before closing, so that the query can still be aimed at the port and the reopened
    // one compared with it.
    const std::uint16_t port = sim.Port();
    sim.Server().ClosePort();
    UdpEndpoint u;
    u.SetHost("127.0.0.1");
    u.SetPort(port);
    u.Send(kStatus);
    EXPECT_THROW(u.Receive(), NetError);
    sim.Server().ReopenPort();
    EXPECT_EQ(sim.Port(), port);
    // Uses the same endpoint that has just thrown, which shows that a refusal does not spoil it
    // for later queries.
    u.Send(kStatus);
    EXPECT_TRUE(u.Receive().starts_with("\\gamename\\"));
}

TEST(SimServerFaults, RepliesCanComeFromAnotherPort) {
    SimFixture sim;
    Client client;
    sim.Server().SetReplyFromOtherPort(true);
    // The second port exists just while this mode is on: it is nonzero here and reads 0 once the
    // mode is off.
    const std::uint16_t other = sim.Server().OtherPort();
    EXPECT_NE(other, 0);
    EXPECT_NE(other, sim.Port());
    client.Send(sim.Port(), kStatus);
    // The socket takes datagrams from whatever port they come, so the reply arrives and its sender
    // can be compared.
    auto reply = client.Receive();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->from.port, other);
    EXPECT_TRUE(reply->bytes.starts_with("\\gamename\\"));

    sim.Server().SetReplyFromOtherPort(false);
    EXPECT_EQ(sim.Server().OtherPort(), 0);
    client.Send(sim.Port(), kStatus);
    reply = client.Receive();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->from.port, sim.Port());
}

// ---- roster ----

TEST(SimRoster, ChurnReplacesPlayersAndNewcomersTakeTheLowestFreeNumbers) {
    sim::SimRoster roster(5, 8);
    bool reused = false;
    bool scoresMoved = false;
    std::set<std::string> namesSeen;
    // One step need not show a reused number or a changed score, so those flags are collected over
    // all 40 steps and checked afterwards.
    for (int step = 0; step < 40; ++step) {
        // A copy, since the step below changes the roster; a reference would compare the new state
        // with itself.
        const auto before = roster.Players();
        roster.ChurnStep(32);
        const auto& after = roster.Players();
        std::map<int, SimPlayer> old;
        for (const auto& p : before) {
            old[p.Number] = p;
        }
        int highestNewcomer = -1;
        for (const auto& p : after) {
            const auto it = old.find(p.Number);
            // The number alone does not identify a player, because a newcomer may take over a
            // number that was just freed. The same number with another name therefore counts as a
            // newcomer and as a reuse.
            const bool stayed = it != old.end() && it->second.Name == p.Name;
            if (stayed) {
                EXPECT_EQ(p.Address, it->second.Address);
                EXPECT_GE(p.Frags, it->second.Frags);
                scoresMoved = scoresMoved || p.Frags != it->second.Frags;
            } else {
                highestNewcomer = std::max(highestNewcomer, p.Number);
                reused = reused || it != old.end();
            }
            namesSeen.insert(p.Name);
        }
        EXPECT_NE(after.size(), 0u);
        // Finds the first neighbours that do not strictly ascend: 5, 4 is caught, and so is 3, 3.
        // Reaching the end means that the numbers are sorted and distinct.
        const auto outOfOrder = std::adjacent_find(
            after.begin(), after.end(),
            [](const SimPlayer& x, const SimPlayer& y) { return x.Number >= y.Number; });
        EXPECT_EQ(outOfOrder, after.end()) << "numbers ascend and none is used twice";
        // Lowest free number: no gap below any newcomer.
        for (int n = 0; n < highestNewcomer; ++n) {
            EXPECT_TRUE(std::any_of(after.begin(), after.end(),
                                    [n](const SimPlayer& p) { return p.Number == n; }))
                << "step " << step << " leaves " << n << " free";
        }
    }
    EXPECT_TRUE(reused);
    EXPECT_TRUE(scoresMoved);
    // The roster starts with 8 players, so more than 20 names can come only from newcomers who
    // bring new ones.
    EXPECT_GT(namesSeen.size(), 20u);
}

TEST(SimRoster, SameSeedSameRosterAndAddressesFromTheDocumentationRanges) {
    auto names = [](const sim::SimRoster& roster) {
        std::vector<std::string> out;
        for (const auto& p : roster.Players()) {
            // Scores and pings are left out: the comparison is about who is on the roster, under
            // which number and from which address.
            out.push_back(std::to_string(p.Number) + " " + p.Name + " " + p.Address);
        }
        return out;
    };
    sim::SimRoster a(77, 100), b(77, 100), c(78, 100);
    // The steps draw further on the seed, so equality afterwards covers the churn as well as the
    // starting roster.
    for (int i = 0; i < 5; ++i) {
        a.ChurnStep(100);
        b.ChurnStep(100);
        c.ChurnStep(100);
    }
    EXPECT_EQ(names(a), names(b));
    EXPECT_NE(names(a), names(c));
    bool latin1 = false;
    for (const auto& p : a.Players()) {
        EXPECT_EQ(p.Name.find('\\'), std::string::npos) << p.Name;
        latin1 = latin1 || std::any_of(p.Name.begin(), p.Name.end(), [](char ch) {
                     // The cast matters where char is signed: there 0xE9 is negative and would not
                     // reach 0xC0, where the Latin-1 letters begin.
                     return static_cast<unsigned char>(ch) >= 0xC0;
                 });
        const bool documented = p.Address.starts_with("192.0.2.") ||
                                p.Address.starts_with("198.51.100.") ||
                                p.Address.starts_with("203.0.113.");
        EXPECT_TRUE(documented) << p.Address;
    }
    EXPECT_TRUE(latin1);
}

TEST(SimRoster, ServerChurnsOnItsOwnAtTheGivenInterval) {
    SimOptions options;
    options.ChurnSeconds = 1;
    SimFixture sim(options);
    const auto before = sim.Server().Players();
    auto changed = [&] {
        const auto now = sim.Server().Players();
        // Sizes are compared first because this form of std::equal reads as many players from the
        // old list as the new one has. Only number and name count, so a changed score is no churn.
        return now.size() != before.size() ||
               !std::equal(now.begin(), now.end(), before.begin(),
                           [](const SimPlayer& x, const SimPlayer& y) {
                               return x.Number == y.Number && x.Name == y.Name;
                           });
    };
    // Three times the interval of one second leaves room for a slow machine; the loop stops at the
    // first change.
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    while (!changed() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(changed());
    Client client;
    const auto items = SplitAt(client.Ask(sim.Port(), kStatus), '\\');
    ASSERT_GT(items.size(), 16u);
    EXPECT_EQ(items[16], std::to_string(sim.Server().Players().size()));
}

// ---- console ----

TEST(SimServerConsole, LoginAnswersSixtyFiveBytesAndAWrongPasswordSomethingElse) {
    SimFixture sim(WithConsole());
    Client wrong;
    // The right password with one character more, so a match on its beginning would be noticed.
    const std::string refused = wrong.Ask(sim.Port(), "/" + kPassword + "x");
    EXPECT_NE(refused.size(), 65u);
    EXPECT_EQ(Inner(refused), "Not logged in");
    EXPECT_FALSE(sim.Server().IsLoggedIn(wrong.Address()));

    Client right;
    EXPECT_EQ(right.AskAll(sim.Port(), "/" + kPassword).at(0).size(), 65u);
    EXPECT_TRUE(sim.Server().IsLoggedIn(right.Address()));
    // Both clients share the host address and differ only in port, so a login kept per host would
    // let the refused one in.
    EXPECT_FALSE(sim.Server().IsLoggedIn(wrong.Address()));
}

TEST(SimServerConsole, LoginReplyLengthCanBeSetByATest) {
    SimFixture sim(WithConsole());
    // One byte below 65, one above, and far too short. Each length gets a new client, so each
    // login starts from a sender the server does not know yet.
    for (const std::size_t length : {64u, 66u, 10u}) {
        sim.Server().SetLoginReplyLength(length);
        Client client;
        const auto replies = client.AskAll(sim.Port(), "/" + kPassword);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].size(), length);
    }
}

TEST(SimServerConsole, EachOutputLineIsOneFramedDatagramThenSilence) {
    SimFixture sim(WithConsole());
    Client client;
    client.AskAll(sim.Port(), "/" + kPassword);
    const auto replies = client.AskAll(sim.Port(), "/help", kQuiet);
    ASSERT_GT(replies.size(), 1u);
    // The frame adds 28 bytes to the text: 24 + 9 + 4 = 37 for "commands:".
    EXPECT_EQ(replies[0].size(), 24 + std::string("commands:").size() + 4);
    EXPECT_EQ(Inner(replies[0]), "commands:");

    const auto finger = client.AskAll(sim.Port(), "/sv finger");
    ASSERT_GT(finger.size(), 1u);
    // The head and tail are the same for every line and command, so they hold no line count or
    // text length.
    for (const auto& datagram : finger) {
        EXPECT_EQ(datagram.substr(0, 24), replies[0].substr(0, 24)) << "same head";
        EXPECT_EQ(datagram.substr(datagram.size() - 4), replies[0].substr(replies[0].size() - 4))
            << "same tail";
    }
}

TEST(SimServerConsole, CommandsFromSendersNotLoggedInAreRefused) {
    SimFixture sim(WithConsole());
    Client stranger;
    const auto replies = stranger.AskAll(sim.Port(), "/sv finger");
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(Inner(replies[0]), "Not logged in");
    // A refused announcement gets one reply, while an accepted one gets none; the empty record
    // below confirms that it was not carried out.
    EXPECT_TRUE(stranger.AskAll(sim.Port(), "/lo announce (\"hi\")").size() == 1u);
    EXPECT_TRUE(sim.Server().Announcements().empty());
}

TEST(SimServerConsole, NoPasswordMeansNoConsole) {
    SimFixture sim;
    Client client;
    // Silence is expected here, not the "Not logged in" that a server with a password sends.
    EXPECT_TRUE(client.AskAll(sim.Port(), "/").empty());
    EXPECT_TRUE(client.AskAll(sim.Port(), "/sv finger").empty());
}

TEST(SimServerConsole, FingerListsAnAddressLineAndADetailLinePerPlayer) {
    SimFixture sim(WithConsole());
    Client client;
    client.AskAll(sim.Port(), "/" + kPassword);

    sim.Server().SetRoster({});
    // An empty roster still gives two lines, the opening one and "end of list".
    EXPECT_EQ(Inner(client.AskAll(sim.Port(), "/sv finger")).size(), 2u);

    sim.Server().SetRoster(ThreePlayers());
    const auto lines = Inner(client.AskAll(sim.Port(), "/sv finger"));
    ASSERT_EQ(lines.size(), 2u + 2 * 3);
    // In order of number, which is not the order of ThreePlayers, and with the number padded to
    // two digits: 3 becomes "03".
    const std::vector<std::pair<std::string, SimPlayer>> expected = {
        {"03", ThreePlayers()[1]}, {"17", ThreePlayers()[2]}, {"42", ThreePlayers()[0]}};
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const auto& address = lines[1 + 2 * k];
        const auto& [digits, player] = expected[k];
        EXPECT_EQ(address.substr(1, 2), digits);
        EXPECT_EQ(address.back(), ' ');
        // The added space closes the port number: without it, port 1024 would also match the start
        // of a longer one.
        EXPECT_NE(address.find(player.Address + " "), std::string::npos) << address;
        EXPECT_NE(lines[2 + 2 * k].find(player.Name), std::string::npos) << lines[2 + 2 * k];
    }
    EXPECT_EQ(lines.back(), "end of list");
}

// The simulator's own kick syntax: the player leaves the roster, whoever asks again is told so.
TEST(SimServerConsole, KickTakesThePlayerOutAndSaysWhom) {
    SimFixture sim(WithConsole());
    Client client;
    sim.Server().SetRoster(ThreePlayers());
    EXPECT_EQ(Inner(client.AskAll(sim.Port(), "/sv kick 3")),
              std::vector<std::string>{"Not logged in"});
    EXPECT_EQ(sim.Server().Players().size(), 3u) << "no kick before a login";

    client.AskAll(sim.Port(), "/" + kPassword);
    EXPECT_EQ(Inner(client.AskAll(sim.Port(), "/sv kick 3")),
              std::vector<std::string>{"Kicked #3 Ren\xE9 the 3rd"});
    // Repeating the kick shows that the player is really gone: a valid number nobody holds is
    // answered by name of the number, and the others stay.
    EXPECT_EQ(Inner(client.AskAll(sim.Port(), "/sv kick 3")),
              std::vector<std::string>{"No player #3"});
    const auto left = sim.Server().Players();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].Number, 17);
    EXPECT_EQ(left[1].Number, 42);
    // Unlike a free number within 0 to 99, which gets "No player", 100 is not answered at all and
    // removes nobody.
    EXPECT_TRUE(client.AskAll(sim.Port(), "/sv kick 100", kQuiet).empty())
        << "not a number of ours";
    EXPECT_EQ(sim.Server().Players().size(), 2u);
}

TEST(SimServerConsole, AnnouncementIsRecordedAndAnswersNothing) {
    SimFixture sim(WithConsole());
    Client client;
    client.AskAll(sim.Port(), "/" + kPassword);
    const std::string text = "(\"Hello Ren\xE9 the 3rd !!\")";
    EXPECT_TRUE(client.AskAll(sim.Port(), "/lo announce " + text, kQuiet).empty());
    // Recorded as sent, with brackets, quotes and the Latin-1 byte, but without the words of the
    // command.
    EXPECT_EQ(sim.Server().Announcements(), std::vector<std::string>{text});
}

TEST(SimServerConsole, TestsCanDictateTheExactReplyDatagrams) {
    SimFixture sim(WithConsole());
    Client client;
    client.AskAll(sim.Port(), "/" + kPassword);
    const std::vector<std::string> anyCommand = {std::string(28, 'a'), std::string(30, 'b')};
    // Two bytes each, far below the 28 of a frame: dictated datagrams go out as they are, with no
    // head or tail added.
    const std::vector<std::string> finger = {"l0", "l1", "l2", "l3", "l4"};
    sim.Server().SetConsoleReply(anyCommand);
    sim.Server().SetConsoleReplyFor("sv finger", finger);
    // The general reply serves every command without one of its own; "sv finger" gets its own set.
    // An announcement stays unanswered even while a general reply is in force.
    EXPECT_EQ(client.AskAll(sim.Port(), "/status"), anyCommand);
    EXPECT_EQ(client.AskAll(sim.Port(), "/sv finger"), finger);
    EXPECT_TRUE(client.AskAll(sim.Port(), "/lo announce (\"x\")").empty());
    sim.Server().ClearConsoleReplies();
    // "status" is no command of the simulator, so once the dictated replies are gone it counts as
    // a failed login.
    EXPECT_EQ(Inner(client.AskAll(sim.Port(), "/status")),
              std::vector<std::string>{"Not logged in"});
}

TEST(SimServerConsole, RecordsEveryCommandWithItsSenderAndArrivalTime) {
    SimFixture sim(WithConsole());
    Client admin, stranger;
    admin.AskAll(sim.Port(), "/" + kPassword);
    // Sent without waiting, so that the pause below lies between two commands and not after a
    // reply wait. The replies pile up in the socket until the last AskAll of this client.
    admin.Send(sim.Port(), "/sv finger");
    std::this_thread::sleep_for(100ms);
    const auto helpSent = std::chrono::steady_clock::now();
    admin.Send(sim.Port(), "/help");
    stranger.AskAll(sim.Port(), "/help");
    admin.AskAll(sim.Port(), "/x");

    const auto records = sim.Server().ConsoleRecords();
    ASSERT_EQ(records.size(), 5u);
    using Kind = ConsoleRecord::Kind;
    // An accepted login is recorded with empty text, so the password is not kept. Refused texts
    // are kept, and "x" from the logged-in admin is refused because it is neither a command nor
    // the password.
    const std::vector<std::tuple<Kind, std::string, Ipv4Address>> expected = {
        {Kind::LoginAccepted, "", admin.Address()},
        {Kind::Command, "sv finger", admin.Address()},
        {Kind::Command, "help", admin.Address()},
        {Kind::Refused, "help", stranger.Address()},
        {Kind::Refused, "x", admin.Address()}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(records[i].What, std::get<0>(expected[i])) << i;
        EXPECT_EQ(records[i].Text, std::get<1>(expected[i])) << i;
        EXPECT_EQ(records[i].From, std::get<2>(expected[i])) << i;
        if (i > 0) {
            EXPECT_GE(records[i].At, records[i - 1].At);
        }
    }
    // Stamped when handled: on a busy machine the first command may be handled late, so what
    // is sure is that the second one was stamped no earlier than it was sent.
    EXPECT_GE(records[2].At, helpSent);
}

TEST(SimServerConsole, LoginsArePerSenderAndOutliveRosterChanges) {
    SimFixture sim(WithConsole());
    Client admin, other;
    admin.AskAll(sim.Port(), "/" + kPassword);
    // Players and console users are separate: replacing players must not touch the admin's login.
    for (int i = 0; i < 3; ++i) {
        sim.Server().ChurnStep();
    }
    EXPECT_EQ(Inner(admin.AskAll(sim.Port(), "/help")).at(0), "commands:");
    EXPECT_EQ(Inner(other.AskAll(sim.Port(), "/bogus")), std::vector<std::string>{"Not logged in"});
    const auto finger = Inner(admin.AskAll(sim.Port(), "/sv finger"));
    // Two lines frame the list and each player adds two, counted from the roster as it is after
    // the churn.
    EXPECT_EQ(finger.size(), 2 + 2 * sim.Server().Players().size());
}

// ---- log ----

TEST(SimServerLog, LogsEveryDatagramPrintablyAndNeverThePassword) {
    TempDir dir;
    const auto file = dir / "sim.log";
    std::uint16_t adminPort = 0;
    // Kept outside the block, because the clients are gone by the time the log is searched for
    // their addresses.
    std::uint16_t strangerPort = 0;
    {
        SimOptions options = WithConsole();
        options.LogFile = file.string();
        SimFixture sim(options);
        sim.Server().SetRoster(ThreePlayers());
        Client admin, stranger;
        adminPort = admin.Address().port;
        strangerPort = stranger.Address().port;
        admin.AskAll(sim.Port(), kStatus);
        // Near misses from both sides: the first six characters of the password, and the whole of
        // it with one more.
        stranger.AskAll(sim.Port(), "/" + kPassword.substr(0, 6));
        stranger.AskAll(sim.Port(), "/" + kPassword + "!");
        admin.AskAll(sim.Port(), "/" + kPassword);
        admin.AskAll(sim.Port(), "/sv finger");
        admin.AskAll(sim.Port(), "/lo announce (\"Hello x y !!\")");
        // Sent while logged in, so it takes the path of a command that is not known. The 13
        // characters twice give "/<26 bytes hidden>" in the log.
        admin.AskAll(sim.Port(), "/" + kPassword + kPassword);
    }
    // The block above has destroyed the server, so the log is complete when it is read.
    const std::string log = ReadRawBytes(file);
    EXPECT_EQ(log.find(kPassword), std::string::npos) << log;
    EXPECT_EQ(log.find(kPassword.substr(0, 6)), std::string::npos) << "a near miss is secret too";
    const std::string admin = "127.0.0.1:" + std::to_string(adminPort);
    const std::string stranger = "127.0.0.1:" + std::to_string(strangerPort);
    // The Latin-1 byte is expected as the four characters \xE9, since bytes outside printable
    // ASCII are escaped.
    for (const auto& expected : std::vector<std::string>{
             "recv " + admin + " \\status\\", "send " + admin + " \\gamename\\igi2\\",
             "Ren\\xE9 the 3rd", "login attempt from " + stranger + " refused",
             "login attempt from " + admin + " accepted", "recv " + admin + " /sv finger",
             "announcement from " + admin + " (\"Hello x y !!\")",
             "/<" + std::to_string(2 * kPassword.size()) + " bytes hidden>"}) {
        EXPECT_NE(log.find(expected), std::string::npos) << expected << "\n" << log;
    }
    std::size_t lines = 0;
    for (std::size_t at = 0; at < log.size(); at = log.find('\n', at) + 1) {
        ++lines;
        EXPECT_TRUE(log[at] >= '0' && log[at] <= '9') << "line starts with the time";
    }
    EXPECT_GE(lines, 10u);
    // Besides the line feed only 0x20 to 0x7E pass, so a tab or carriage return fails too. The
    // cast keeps bytes from 0x80 up from turning negative.
    EXPECT_TRUE(std::all_of(log.begin(), log.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '\n' || (byte >= 0x20 && byte < 0x7F);
    }));
}

// ---- command line ----

TEST(SimArgs, AcceptsTheDocumentedOptions) {
    std::string error;
    const auto defaults = sim::ParseSimArgs({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->Host, "127.0.0.1");
    EXPECT_EQ(defaults->Port, 26001);
    EXPECT_TRUE(defaults->Password.empty());

    // Values at the edges: port 0 and 100 players are allowed, and 4294967295 is the largest
    // unsigned 32-bit number, which a signed int could not hold. The space in "p w" stays within
    // its one argument.
    const auto given =
        sim::ParseSimArgs({"--host", "127.0.0.2", "--port", "0", "--players", "100", "--seed",
                           "4294967295", "--churn", "5", "--log", "x.log", "--password", "p w"},
                          error);
    ASSERT_TRUE(given) << error;
    EXPECT_EQ(given->Host, "127.0.0.2");
    EXPECT_EQ(given->Port, 0);
    EXPECT_EQ(given->Players, 100);
    EXPECT_EQ(given->Seed, 4294967295u);
    EXPECT_EQ(given->ChurnSeconds, 5);
    EXPECT_EQ(given->LogFile, "x.log");
    EXPECT_EQ(given->Password, "p w");
}

TEST(SimArgs, RejectsBadArguments) {
    // A missing value, numbers just out of range (65536, 101, -1), text that is a number only in
    // part ("80x", "1.5") or not at all, an unknown option, an empty host, and a value without its
    // option.
    const std::vector<std::vector<std::string>> cases = {{"--port"},          {"--port", "65536"},
                                                         {"--port", "80x"},   {"--players", "101"},
                                                         {"--players", "-1"}, {"--seed", "abc"},
                                                         {"--churn", "1.5"},  {"--bogus", "1"},
                                                         {"--host", ""},      {"26001"}};
    for (const auto& args : cases) {
        std::string error;
        EXPECT_FALSE(sim::ParseSimArgs(args, error)) << args[0];
        // A rejected line must also say why; the text is declared anew for each case, so a message
        // from the one before cannot pass for it.
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace tallyhawk
