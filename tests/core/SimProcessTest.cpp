// igi2-sim as its own process: its usage, and the misbehaviours and roster changes a user
// asks for from outside (options, a roster file, lines on its standard input, signals), seen
// over real UDP on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "net/UdpEndpoint.h"
#include "net/UdpSocket.h"
#include "support/RosterEvents.h"
#include "support/SimBusyClients.h"
#include "support/SimProcess.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
// Drives the simulator binary and judges it by two channels: the text it prints, which confirms or
// refuses a control, and the datagrams it sends to real sockets. The misbehaviour tests keep one
// order: Say or Signal, then WaitForOutput, then AskStatus or PortRefused, since a query sent
// before the confirmation could still meet the old behaviour. An Expectation ties a control line
// to a check of the Answer that AskStatus collects. Each test that starts a SimProcess also
// expects Quit to return 0.
const std::string kStatus = "\\status\\";

// What one status query brought within a second: every datagram, when each arrived and from
// which port.
struct Answer {
    std::vector<Datagram> datagrams;
    // Parallel to datagrams: after[i] is the time from just before the query was sent until
    // datagrams[i] was received.
    std::vector<std::chrono::milliseconds> after;
};

// The deadline is fixed when the query goes out and is not renewed by a reply, so the call lasts
// the whole second. That is what lets it show a second datagram, or none. Each call binds a new
// socket to a port the system chooses, so replies still on their way to an earlier query are not
// counted here.
Answer AskStatus(std::uint16_t port) {
    UdpSocket client;
    client.Bind("127.0.0.1", 0);
    const auto sent = Clock::now();
    client.SendTo(ResolveIpv4("127.0.0.1", port), kStatus);
    Answer answer;
    while (auto datagram = client.ReceiveFrom(sent + 1000ms)) {
        answer.after.push_back(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent));
        answer.datagrams.push_back(std::move(*datagram));
    }
    return answer;
}

// The program's own endpoint learns of a closed port from the system.
bool PortRefused(std::uint16_t port) {
    UdpEndpoint u;
    u.SetHost("127.0.0.1");
    u.SetPort(port);
    u.Send(kStatus);
    // The refusal comes back only after the datagram has left, so it surfaces in Receive and not
    // in Send. A Receive that returns normally gives false, whatever it returned.
    try {
        u.Receive();
    } catch (const NetError&) {
        return true;
    }
    return false;
}

// Looks only at the first 10 bytes, so a reply cut to 25 bytes still counts as a status.
bool IsStatus(const Datagram& datagram) {
    return datagram.bytes.starts_with("\\gamename\\");
}

// The check gets the simulator's port as well as the answer, because "closed" sends a probe of its
// own and "other-port" compares the sender with it.
struct Expectation {
    const char* line;  // said on standard input; the simulator confirms it as "now <line>"
    std::function<void(std::uint16_t port, const Answer&)> check;
};

// The limits separate a normal reply from the misbehaving ones: below 8192 bytes where "oversize"
// goes above, and under 300 ms where "late 400" takes at least 400. A failed ASSERT leaves only
// this function: the indexing is skipped, but the calling test goes on.
void ExpectNormal(std::uint16_t port, const Answer& answer) {
    ASSERT_EQ(answer.datagrams.size(), 1u);
    EXPECT_TRUE(IsStatus(answer.datagrams[0]));
    EXPECT_EQ(answer.datagrams[0].from.port, port);
    EXPECT_LT(answer.datagrams[0].bytes.size(), 8192u);
    EXPECT_LT(answer.after[0], 300ms);
}

TEST(SimProcess, HelpPrintsTheUsageAndSucceeds) {
    std::string out;
    EXPECT_EQ(RunCommand(ShellQuoted(SimProcess::Binary()) + " --help", out), 0);
    for (const char* part : {"Usage: igi2-sim", "--misbehave", "late MS", "other-port", "normal",
                             "standard input", "SIGUSR1", "SIGUSR2", "--roster FILE",
                             "join ADDRESS TEAM NAME", "leave NAME", "at SECONDS"}) {
        EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
    }
    std::string bad;
    // Both an unknown option and a "late" without its number end with code 2, and 2>&1 keeps the
    // complaint out of the test's own output.
    EXPECT_EQ(RunCommand(ShellQuoted(SimProcess::Binary()) + " --bogus 2>&1", bad), 2);
    EXPECT_EQ(RunCommand(ShellQuoted(SimProcess::Binary()) + " --misbehave 'late' 2>&1", bad), 2);
}

TEST(SimProcess, LinesOnStandardInputSwitchTheMisbehaviour) {
    // A misbehaviour given as an option is confirmed with the same "now" line as one typed later.
    SimProcess sim({"--players", "3", "--misbehave", "silent"});
    ASSERT_TRUE(sim.WaitForOutput("now silent")) << sim.Output();
    EXPECT_TRUE(AskStatus(sim.Port()).datagrams.empty());

    const std::vector<Expectation> steps = {
        {"closed",
         [](std::uint16_t port, const Answer& answer) {
             EXPECT_TRUE(answer.datagrams.empty());
             // No answer alone would look just like "silent"; the refused port is what tells the
             // two apart.
             EXPECT_TRUE(PortRefused(port));
         }},
        {"late 400",
         [](std::uint16_t, const Answer& answer) {
             ASSERT_EQ(answer.datagrams.size(), 1u);
             EXPECT_TRUE(IsStatus(answer.datagrams[0]));
             EXPECT_GE(answer.after[0], 400ms);
             // The upper bound stays inside the one second AskStatus listens; a reply later than
             // that would be taken for silence.
             EXPECT_LT(answer.after[0], 900ms);
         }},
        {"double",
         [](std::uint16_t, const Answer& answer) {
             ASSERT_EQ(answer.datagrams.size(), 2u);
             EXPECT_TRUE(IsStatus(answer.datagrams[0]));
             EXPECT_EQ(answer.datagrams[1].bytes, answer.datagrams[0].bytes);
         }},
        {"oversize",
         [](std::uint16_t, const Answer& answer) {
             ASSERT_EQ(answer.datagrams.size(), 1u);
             EXPECT_GT(answer.datagrams[0].bytes.size(), 8192u);
         }},
        {"truncate 25",
         [](std::uint16_t, const Answer& answer) {
             ASSERT_EQ(answer.datagrams.size(), 1u);
             EXPECT_EQ(answer.datagrams[0].bytes.size(), 25u);
             EXPECT_TRUE(IsStatus(answer.datagrams[0]));
         }},
        {"other-port",
         [](std::uint16_t port, const Answer& answer) {
             ASSERT_EQ(answer.datagrams.size(), 1u);
             EXPECT_TRUE(IsStatus(answer.datagrams[0]));
             // AskStatus accepts datagrams from any sender, so the reply is seen although it comes
             // from a port that was not asked.
             EXPECT_NE(answer.datagrams[0].from.port, port);
             EXPECT_NE(answer.datagrams[0].from.port, 0);
         }},
        {"normal", ExpectNormal},
    };
    // One process runs all the steps, and each line replaces the misbehaviour before it. "late
    // 400" after "closed" therefore also shows that the port opens again, and "normal" at the end
    // gives the state the misunderstood line below must leave alone.
    for (const Expectation& step : steps) {
        SCOPED_TRACE(step.line);
        sim.Say(step.line);
        ASSERT_TRUE(sim.WaitForOutput(std::string("now ") + step.line)) << sim.Output();
        step.check(sim.Port(), AskStatus(sim.Port()));
    }

    sim.Say("late soon");  // not understood: said so, and nothing changes
    ASSERT_TRUE(sim.WaitForOutput("late needs milliseconds")) << sim.Output();
    ExpectNormal(sim.Port(), AskStatus(sim.Port()));
    EXPECT_EQ(sim.Quit(), 0);
}

TEST(SimProcess, SignalsStepThroughTheMisbehavioursAndBackToNormal) {
#ifdef _WIN32
    GTEST_SKIP() << "no SIGUSR1 on Windows";
#else
    SimProcess sim({"--players", "2"});
    sim.Signal("USR1");
    // Each step is confirmed before the next signal, because two pending signals of one kind can
    // merge into one and a step would be lost.
    ASSERT_TRUE(sim.WaitForOutput("now silent")) << sim.Output();
    EXPECT_TRUE(AskStatus(sim.Port()).datagrams.empty());
    sim.Signal("USR1");
    ASSERT_TRUE(sim.WaitForOutput("now closed")) << sim.Output();
    EXPECT_TRUE(PortRefused(sim.Port()));
    sim.Signal("USR1");
    ASSERT_TRUE(sim.WaitForOutput("now late 800")) << sim.Output();
    // USR2 goes straight to normal from the middle of the cycle.
    sim.Signal("USR2");
    ASSERT_TRUE(sim.WaitForOutput("now normal")) << sim.Output();
    ExpectNormal(sim.Port(), AskStatus(sim.Port()));
    EXPECT_EQ(sim.Quit(), 0);
#endif
}

// Each line and signal is served within one receive slice of the simulator, idle or busy
// with clients, on any number of cores: its confirmation comes well inside the bound.
TEST(SimProcess, ControlsTakeEffectWithinTwoSecondsIdleOrBusy) {
    // Exactly one of line and signal is set in each row; the loop sends line if it is not null and
    // signal otherwise.
    struct Control {
        const char* line;    // said on standard input, or
        const char* signal;  // sent as this signal
        const char* confirmation;
    };
    const std::vector<Control> controls = {
        {"closed", nullptr, "now closed"},     {"normal", nullptr, "now normal"},
        {"silent", nullptr, "now silent"},     {"other-port", nullptr, "now other-port"},
        {"late 800", nullptr, "now late 800"}, {"closed", nullptr, "now closed"},
        {"normal", nullptr, "now normal"},
#ifndef _WIN32
        {nullptr, "USR1", "now silent"},       {nullptr, "USR1", "now closed"},
        {nullptr, "USR2", "now normal"},
#endif
    };
    for (const int clients : {0, 4}) {
        SCOPED_TRACE(std::to_string(clients) + " busy clients");
        SimProcess sim({"--players", "8"});
        // Declared after the simulator, so the clients are destroyed before the process they talk
        // to.
        std::optional<SimBusyClients> busy;
        if (clients > 0) {
            busy.emplace(sim.Port(), clients);
            ASSERT_TRUE(busy->WaitForReplies(100)) << "the clients keep it busy";
        }
        for (const Control& control : controls) {
            const char* what = control.line ? control.line : control.signal;
            // The same confirmation comes up several times in one run, "now closed" for one, so an
            // old one would satisfy a plain wait. The count is taken before the control is sent:
            // with 1 seen already, the wait is for the second.
            const int before = sim.Occurrences(control.confirmation);
            const auto start = Clock::now();
            if (control.line) {
                sim.Say(control.line);
            } else {
                sim.Signal(control.signal);
            }
            EXPECT_TRUE(sim.WaitForOutput(control.confirmation, before + 1)) << what;
            const auto took = Clock::now() - start;
            EXPECT_LT(took, 2s)
                << what << " took "
                << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
        }
        if (busy) {
            // The table ends with a return to normal on each platform, so replies must flow again
            // after the closed and silent spells.
            EXPECT_TRUE(busy->WaitForReplies(100)) << "answering again after normal";
        }
        EXPECT_EQ(sim.Quit(), 0);
    }
}

// The roster file makes the starting roster and changes it in time; lines on standard input
// change it at once and are confirmed, or refused and said why.
TEST(SimProcess, RosterFileAndLinesChangeWhoIsOn) {
    TempDir dir;
    const auto roster = dir / "roster";
    const auto log = dir / "sim.log";
    // The two joins without a time take numbers 0 and 1. The third line frees number 0 after 0.2
    // seconds.
    WriteRawBytes(roster,
                  "join 127.0.0.5:2302 IGI first one\njoin 127.0.0.6:4000 Consp second\n"
                  "at 0.2 leave first one\n");
    // Churn is set to 0 because the log's events are compared as a whole at the end, where a
    // random arrival would not fit.
    SimProcess sim(
        {"--roster", roster.string(), "--churn", "0", "--log", log.string(), "--password", "pw"});
    const auto deadline = Clock::now() + 5s;
    // Three events are the two joins and the timed leave. The typed join below expects number 0,
    // which is free only after that leave. If the five seconds run out, the test goes on and fails
    // there.
    while (SimRosterEvents(log).size() < 3 && Clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    struct Line {
        const char* said;
        const char* answer;  // on its standard output or error
    };
    // The order counts: the first line puts on the player whose name the second repeats, and the
    // third removes the one the fourth looks for. Spaces around a typed name are dropped, while
    // the two inside it stay.
    const std::vector<Line> lines = {
        {"join 127.0.0.7:5 Consp  typed  one ", "igi2-sim: join 0 typed  one\n"},
        {"join 127.0.0.8:6 IGI typed  one", "join refused: typed  one is on already"},
        {"leave second", "igi2-sim: leave 1 second\n"},
        {"leave second", "leave refused: no player named second"},
        {"at 1 leave typed  one", "at is for the --roster file"},
        {"join 127.0.0.9 IGI x", "join needs an address"},
    };
    for (const Line& line : lines) {
        sim.Say(line.said);
        EXPECT_TRUE(sim.WaitForOutput(line.answer)) << line.said << "\n" << sim.Output();
    }
    // One player is left, the typed one, under the freed number 0; Consp shows as team 1. A
    // missing reply makes at(0) throw instead of reading past the end.
    const std::string status = AskStatus(sim.Port()).datagrams.at(0).bytes;
    EXPECT_NE(status.find("\\numplayers\\1\\"), std::string::npos) << status;
    EXPECT_NE(status.find("\\player_0\\typed  one\\"), std::string::npos) << status;
    EXPECT_NE(status.find("\\team_0\\1\\"), std::string::npos) << status;
    EXPECT_EQ(sim.Quit(), 0);
    // Of the six typed lines only the accepted join and leave are here; refused lines leave no
    // event.
    EXPECT_EQ(SimRosterEvents(log),
              (std::vector<std::string>{"join 0 first one", "join 1 second", "leave 0 first one",
                                        "join 0 typed  one", "leave 1 second"}));

    // Told to quit at once in case it starts after all.
    const std::string start = "echo quit | " + ShellQuoted(SimProcess::Binary()) +
                              " --host 127.0.0.1 --port 0 --roster " +
                              ShellQuoted(roster.string()) + " 2>&1";
    const std::vector<std::tuple<const char*, int, std::string>> refused = {
        {"leave nobody\n", 1, "starting roster: no player named nobody"},
        {"join 127.0.0.5:2302 IGI a\nat 1 leave\n", 2, roster.string() + ":2: leave needs a name"},
    };
    for (const auto& [text, code, message] : refused) {
        WriteRawBytes(roster, text);
        std::string out;
        EXPECT_EQ(RunCommand(start, out), code) << text;
        EXPECT_NE(out.find(message), std::string::npos) << out;
    }
}

// A wrong password of 20 characters from a logged-in sender once came back as a 65-byte echo
// ("Unknown command: " + it), which a client takes for an accepted login.
TEST(SimProcess, AnythingButACommandOrThePasswordIsAFailedLoginKeptOutOfTheLog) {
    const std::string password = "Open sesame 7";
    const std::string wrong = "Open sesame 8 please";
    // The length is part of the case: it is the one the log search for "/<20 bytes hidden>" below
    // relies on.
    ASSERT_EQ(wrong.size(), 20u);
    TempDir dir;
    const auto log = dir / "sim.log";
    SimProcess sim({"--password", password, "--log", log.string()});

    // A login belongs to the sender's address and port, so two sockets on one host are two
    // senders: admin logs in, stranger never does.
    UdpSocket admin, stranger;
    admin.Bind("127.0.0.1", 0);
    stranger.Bind("127.0.0.1", 0);
    const auto server = ResolveIpv4("127.0.0.1", sim.Port());
    // The 300 ms start anew after each reply, unlike in AskStatus, so an answer of many datagrams
    // is collected until a quiet spell.
    const auto ask = [&](UdpSocket& client, const std::string& text) {
        client.SendTo(server, text);
        std::vector<std::string> replies;
        while (auto reply = client.ReceiveFrom(Clock::now() + 300ms)) {
            replies.push_back(reply->bytes);
        }
        return replies;
    };
    const auto refusal = ask(stranger, "/" + wrong);
    ASSERT_EQ(refusal.size(), 1u);
    EXPECT_NE(refusal[0].size(), 65u);

    ASSERT_EQ(ask(admin, "/" + password).at(0).size(), 65u);
    // More than one datagram shows that the command was carried out, since a refusal is a single
    // one.
    EXPECT_GT(ask(admin, "/sv finger").size(), 1u);
    EXPECT_EQ(ask(admin, "/" + wrong), refusal) << "refused like a wrong password";
    EXPECT_EQ(ask(admin, "/sv finger"), refusal) << "and logged out";
    EXPECT_EQ(sim.Quit(), 0);

    // Read after Quit, when the process writes no more. Both the password and the wrong one
    // contain "sesame", so one search covers the two.
    const std::string written = ReadRawBytes(log);
    EXPECT_EQ(written.find("sesame"), std::string::npos) << written;
    EXPECT_NE(written.find("/<20 bytes hidden>"), std::string::npos) << written;
    EXPECT_NE(written.find("logged out"), std::string::npos) << written;
}

}  // namespace
}  // namespace tallyhawk
