// The program without a window, in process against simulators on 127.0.0.1 and real files: the
// passwords file and its refusals, and config.cfg and players.notes followed while it runs.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#ifndef _WIN32
#include <unistd.h>

#include <cstdlib>
#endif

#include "history/LogLine.h"
#include "record/Passwords.h"
#include "record/RecordControls.h"
#include "record/Recorder.h"
#include "support/RecorderScript.h"
#include "support/SimFixture.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;

// The first tab alone separates, so a password may hold spaces and further tabs. Blank lines and #
// lines are skipped, and CR LF endings are taken. One bad line refuses the whole text: the third
// case returns nothing although its first line is good.
TEST(RecorderPasswords, LinesAreHostPortATabAndThePassword) {
    struct Case {
        std::string text;
        std::optional<Passwords> expected;
        std::string problem;
    };
    const Case cases[] = {
        {"127.0.0.1:26001\tse cret\r\n# a comment\n\n[::1]:7\tx\ty\n",
         Passwords{{"127.0.0.1:26001", "se cret"}, {"[::1]:7", "x\ty"}}, ""},
        {"", Passwords{}, ""},
        {"127.0.0.1:26001\tok\n127.0.0.1:26002 nopass\n", std::nullopt, "line 2 "},
        {"\tpassword\n", std::nullopt, "line 1 "},
        {"127.0.0.1:26001\t\n", std::nullopt, "line 1 "},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_EQ(ParsePasswords(c.text, problem), c.expected) << c.text;
        // rfind from position 0 matches only at the start, so the message must open with the
        // number of the bad line, counted from 1.
        EXPECT_EQ(problem.rfind(c.problem, 0), 0U) << c.text << " -> " << problem;
    }
}

#ifndef _WIN32
TEST(RecorderPasswords, AFileOthersMayReadIsRefusedNamingItsModeAndNeverItsPasswords) {
    TempDir dir;
    const auto file = dir / "passwords";
    WriteRawBytes(file, "127.0.0.1:26001\tse cret\n");
    using std::filesystem::perms;
    // Each mode with the part of the message that names it; an empty text means the file is
    // accepted. Owner read is required and owner write is optional, while a read bit for the group
    // or for others is refused.
    const std::pair<perms, std::string> modes[] = {
        {perms::owner_read | perms::owner_write, ""},
        {perms::owner_read, ""},
        {perms::owner_read | perms::owner_write | perms::group_read, "its mode is 0640"},
        {perms::owner_read | perms::owner_write | perms::others_read, "its mode is 0604"},
        {perms::owner_write, "its mode is 0200"},
    };
    for (const auto& [mode, refusal] : modes) {
        std::filesystem::permissions(file, mode);
        std::string problem;
        const auto passwords = ReadPasswords(file, problem);
        EXPECT_EQ(passwords.has_value(), refusal.empty()) << refusal;
        if (!refusal.empty()) {
            EXPECT_NE(problem.find(Quoted(file)), std::string::npos) << problem;
            EXPECT_NE(problem.find(refusal), std::string::npos) << problem;
            // The message may end up in a log, so it names the file and its mode but must not
            // quote the content.
            EXPECT_EQ(problem.find("se cret"), std::string::npos) << problem;
        }
    }
    // The loop left the file at 0200, which is refused by itself. Back at 0600 the target is
    // acceptable, so the refusal below can only come from the path being a link.
    std::filesystem::permissions(file, perms::owner_read | perms::owner_write);
    std::filesystem::create_symlink(file, dir / "link");
    std::string problem;
    EXPECT_FALSE(ReadPasswords(dir / "link", problem));
    EXPECT_NE(problem.find(Quoted(dir / "link")), std::string::npos) << problem;
}

// systemd's credential is root's with its ACL's mask as the group's read bit, or the service
// user's, and read-only; a file the user keeps takes neither.
TEST(RecorderPasswords, AServiceCredentialMayBeRootsAndShowItsAclMaskButNeverBeWritable) {
    TempDir dir;
    const auto file = dir / "passwords";
    WriteRawBytes(file, "127.0.0.1:26001\tse cret\n");
    using std::filesystem::perms;
    // Every mode is read under both rules. 0440 is taken as a credential and refused as a user's
    // file; 0600 is the other way round, since a credential must not be writable even by its
    // owner.
    const struct {
        perms mode;
        std::string asCredential;  // the refusal, empty when taken
        std::string asUsersFile;
    } cases[] = {
        {perms::owner_read, "", ""},
        {perms::owner_read | perms::group_read, "", "its mode is 0440"},
        {perms::owner_read | perms::owner_write, "its mode is 0600", ""},
        {perms::owner_read | perms::group_read | perms::others_read, "its mode is 0444",
         "its mode is 0444"},
        {perms::owner_read | perms::group_write, "its mode is 0420", "its mode is 0420"},
    };
    for (const auto& c : cases) {
        std::filesystem::permissions(file, c.mode);
        for (const auto& [maker, refusal] : {std::pair{SecretMaker::ServiceManager, c.asCredential},
                                             std::pair{SecretMaker::User, c.asUsersFile}}) {
            std::string problem;
            EXPECT_EQ(ReadPasswords(file, problem, maker).has_value(), refusal.empty()) << problem;
            // An accepted file has an empty refusal, which find locates in any text, so this line
            // only bites for the refused modes.
            EXPECT_NE(problem.find(refusal), std::string::npos) << problem;
            EXPECT_EQ(problem.find("se cret"), std::string::npos) << problem;
        }
    }
    std::filesystem::permissions(file, perms::owner_read);
    // Only root can give a file away, so this part is skipped for other users. The mode is 0400,
    // acceptable for a credential, which leaves the owner as the only ground for refusal.
    if (::geteuid() == 0 && ::chown(file.c_str(), 4242, 4242) == 0) {  // another user's
        std::string problem;
        EXPECT_FALSE(ReadPasswords(file, problem, SecretMaker::ServiceManager));
        EXPECT_NE(problem.find("belongs to another user"), std::string::npos) << problem;
    }
}

#endif

// Each event one line of UTF-8, its control characters escaped; quiet keeps notices only.
TEST(RecorderLines, EveryEventIsOnePlainLine) {
    // One call on the controls, with the exact output expected when not quiet and when quiet.
    struct Case {
        std::function<void(RecordControls&)> event;
        std::string loud;
        std::string quiet;
    };
    // The literal is split after \xe9 because a hex escape takes every hex digit that follows:
    // written in one piece, the final e would become part of the number.
    const std::string codePage = std::string("Ren\xe9") + "e";  // Windows-1252, as servers send
    const Case cases[] = {
        {[](RecordControls& c) {
             // Title and text are joined by a colon and a blank, and the line break inside the
             // text is written as the two characters \n, so one notice stays one line.
             c.Notify({"Watched: Renée joined X", "line\nbreak", true});
         },
         "Watched: Renée joined X: line\\nbreak\n", "Watched: Renée joined X: line\\nbreak\n"},
        {[&](RecordControls& c) { c.ConsoleLine("127.0.0.1:26001", codePage + "\t\x1b[31m"); },
         "127.0.0.1:26001 console: Renée\\t\\x1B[31m\n", ""},
        {[](RecordControls& c) { c.AddLine(Control::Memo2, "Logged In|"); },
         "console: Logged In|\n", ""},
        {[](RecordControls& c) { c.AddLine(Control::Memo1, "server info"); }, "", ""},
        {[](RecordControls& c) { c.ShowMessage("Cannot write\r\nplayers.log"); },
         "Cannot write\\r\\nplayers.log\n", "Cannot write\\r\\nplayers.log\n"},
        {[](RecordControls& c) {
             // A status equal to the one before it is not written again, and an empty one writes
             // nothing, so three calls give one line.
             c.ShowWatchStatus("Watched: 3 without a notice");
             c.ShowWatchStatus("Watched: 3 without a notice");
             c.ShowWatchStatus("");
         },
         "watch: Watched: 3 without a notice\n", "watch: Watched: 3 without a notice\n"},
    };
    for (const Case& c : cases) {
        for (const bool quiet : {false, true}) {
            // A new stream and new controls for each run: the status remembered from the loud run
            // would otherwise suppress the line expected in the quiet one.
            std::ostringstream out;
            RecordControls controls(out, quiet);
            c.event(controls);
            EXPECT_EQ(out.str(), quiet ? c.quiet : c.loud);
        }
    }
}

// One server of config.cfg as three CR LF lines: name, address, port. Entries can be joined to
// make a longer list.
std::string Entry(const std::string& name, const SimFixture& sim) {
    return name + "\r\n127.0.0.1\r\n" + std::to_string(sim.Port()) + "\r\n";
}

// The server as host:port, the form that both the players log and the passwords file use for it.
std::string Server(const SimFixture& sim) {
    return "127.0.0.1:" + std::to_string(sim.Port());
}

// Options for a simulator with one player and its own host name. Notices show this name and not
// the one in config.cfg: the server listed as "the second" is announced as "Second Sim".
sim::SimOptions Named(const std::string& hostName) {
    sim::SimOptions options;
    options.Players = 1;
    options.HostName = hostName;
    return options;
}

using Script = RecorderScript;

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A whole line of the players log, which ends in CR LF on Windows.
bool HoldsLine(const std::string& text, const std::string& line) {
    // The line end is part of the search, so nothing may follow the text in its row; what stands
    // before it is not checked.
    return Holds(text, line + "\n") || Holds(text, line + "\r\n");
}

// Runs the recorder in this thread and changes its files from inside the callback that asks
// whether to stop. Both simulators stay up throughout, so the first one falls out of the log only
// because the list no longer names it.
TEST(Recorder, FollowsTheServerListAndTheWatchListChangedOnDisk) {
    TempDir dir;
    SimFixture first(Named("First Sim"));
    SimFixture second(Named("Second Sim"));
    WriteRawBytes(dir / "config.cfg", Entry("first", first));
    // The log does not exist until the recorder writes to it, and the first step already looks at
    // it, so a missing file reads as empty.
    const auto log = [&] {
        return std::filesystem::exists(dir / "players.log") ? ReadRawBytes(dir / "players.log")
                                                            : std::string();
    };
    std::ostringstream out;
    // The steps alternate: one waits for something to show in the log or the output, the next
    // changes a file or a simulator and returns true at once. Waiting first makes sure that the
    // recorder has acted on the old state before it changes.
    Script script({
        [&] { return Holds(log(), Server(first) + "\tseen\t"); },
        [&] {
            // The file is replaced whole, so one change both removes the first server and adds the
            // second.
            WriteRawBytes(dir / "config.cfg", Entry("the second", second));
            return true;
        },
        [&] {
            return Holds(log(), Server(first) + "\tgap\t") &&
                   Holds(log(), Server(second) + "\tseen\t");
        },
        [&] {
            // Rusty is put on the watch list before joining, and Kite joins the server that was
            // dropped, which lets the end of the test show that it is no longer polled.
            WriteRawBytes(dir / "players.notes",
                          "kind\tname or address\twatched\tnote\nname\tRusty\tyes\tteamkills\n");
            second.Server().Join("Rusty", "192.0.2.20:2000", 1);
            first.Server().Join("Kite", "192.0.2.10:1000", 0);
            return true;
        },
        [&] { return Holds(out.str(), "Watched: Rusty joined Second Sim"); },
    });
    RecordOptions options;
    options.ConfigFile = dir / "config.cfg";
    // Short intervals, so that each step of the script is reached within a fraction of a second.
    options.Period = 300ms;
    options.ListCheck = 200ms;
    EXPECT_EQ(RunRecorder(options, out, [&] { return script.Done(); }), 0);
    const std::string lines = log();
    // Eight tabs after the event leave the seven columns between it and the detail empty, as a gap
    // concerns no player.
    EXPECT_TRUE(HoldsLine(lines, Server(first) + "\tgap\t\t\t\t\t\t\t\tremoved from the list"))
        << lines;
    EXPECT_TRUE(Holds(lines, Server(second) + "\tjoin\t1\tRusty\t")) << lines;
    EXPECT_FALSE(Holds(lines, "Kite")) << lines;  // no longer listed, no longer polled
    EXPECT_TRUE(HoldsLine(lines, Server(second) + "\tgap\t\t\t\t\t\t\t\trecorder stopped"))
        << lines;
    // First and last occurrence are the same, so the text stands there once: the server removed
    // earlier gets no second gap when the recorder stops.
    EXPECT_EQ(lines.find("recorder stopped"), lines.rfind("recorder stopped")) << lines;
    EXPECT_EQ(out.str().find('\r'), std::string::npos);
}

std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search goes on one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

#ifndef _WIN32
// A server silent at the start is logged in to once it answers, and its addresses reach the
// log; a password a server refuses is tried once only.
TEST(Recorder, LogsInOnceAServerAnswersAndNeverRetriesARefusedPassword) {
    TempDir dir;
    sim::SimOptions withPassword = Named("Late Sim");
    withPassword.Password = "se cret";
    SimFixture late(withPassword);
    withPassword.HostName = "Strict Sim";
    SimFixture strict(withPassword);
    // Silenced before the recorder starts, so that its first login is certain to go unanswered.
    late.Server().SetSilent(true);
    WriteRawBytes(dir / "config.cfg", Entry("late", late) + Entry("strict", strict));
    // Both servers want the same password; the file has it right for the late one and wrong for
    // the strict one.
    WriteRawBytes(dir / "passwords", Server(late) + "\tse cret\n" + Server(strict) + "\twrong\n");
    // Needed for the file to be taken at all: one that the group or others may read is refused.
    std::filesystem::permissions(dir / "passwords", std::filesystem::perms::owner_read);
    const auto log = [&] { return ReadRawBytes(dir / "players.log"); };
    std::ostringstream out;
    // Silence and a wrong password give the same console text. The two cases differ only in what
    // follows: the late server is tried again, the strict one is not.
    const std::string lateRefused = Server(late) + " console: Enter Correct Rcon Passd.";
    const std::string strictRefused = Server(strict) + " console: Enter Correct Rcon Passd.";
    const auto start = std::chrono::steady_clock::now();
    Script script({
        [&] { return Holds(out.str(), lateRefused) && Holds(out.str(), strictRefused); },
        [&] {
            late.Server().SetSilent(false);
            return true;
        },
        [&] { return Holds(out.str(), Server(late) + " console: Logged In|"); },
        [&] {
            late.Server().Join("Kite", "192.0.2.10:1000", 0);
            return true;
        },
        [&] {
            // The join row carries the player's address, which shows that the login is in use and
            // did not merely succeed.
            return std::filesystem::exists(dir / "players.log") &&
                   Holds(log(), Server(late) + "\tjoin\t1\tKite\tIGI\t#01 192.0.2.10:1000\t");
        },
        [&] { return std::chrono::steady_clock::now() - start > 2s; },  // retries had their time
    });
    RecordOptions options;
    options.ConfigFile = dir / "config.cfg";
    options.Passwords = dir / "passwords";
    options.Period = 300ms;
    // With a retry every 300 ms, the two seconds the script lasts at least have room for about
    // six, so a strict server that was retried would show more than one refusal.
    options.LoginRetry = 300ms;
    EXPECT_EQ(RunRecorder(options, out, [&] { return script.Done(); }), 0);
    EXPECT_EQ(CountOf(out.str(), strictRefused), 1U) << out.str();
    // The late server's failed tries also leave one line only, however many were made before it
    // answered.
    EXPECT_EQ(CountOf(out.str(), lateRefused), 1U) << out.str();
    // Neither the right password nor the wrong one may reach the output or the log.
    EXPECT_FALSE(Holds(out.str() + log(), "se cret"));
    EXPECT_FALSE(Holds(out.str() + log(), "wrong"));
}

// Sets an environment variable for one test.
class ScopedVariable {
  public:
    // Overwrites a value already set. The environment keeps its own copy of the value, but name_
    // is only a pointer, so the name must outlive the object, as a literal does.
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        ::setenv(name, value.c_str(), 1);
    }
    // Runs also when an assertion leaves the test early, so later tests do not see the variable.
    // It is removed, not set back to an earlier value.
    ~ScopedVariable() { ::unsetenv(name_); }
    // Not copyable: the first copy to be destroyed would remove the variable while the other still
    // counts on it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
};

// Started by systemd with LoadCredential=passwords:...: the folder it names holds them.
TEST(Recorder, WithoutAPasswordsFileItLogsInWithTheServiceManagersCredential) {
    TempDir dir;
    sim::SimOptions withPassword = Named("Service Sim");
    withPassword.Password = "se cret";
    SimFixture sim(withPassword);
    WriteRawBytes(dir / "config.cfg", Entry("sim", sim));
    std::filesystem::create_directory(dir / "credentials");
    WriteRawBytes(dir / "credentials" / "passwords", Server(sim) + "\tse cret\n");
    using std::filesystem::perms;
    // Mode 0440 is refused for a user's file, so a login proves that the file was read under the
    // credential rules.
    std::filesystem::permissions(dir / "credentials" / "passwords",
                                 perms::owner_read | perms::group_read);
    const ScopedVariable folder("CREDENTIALS_DIRECTORY", (dir / "credentials").string());
    // Passwords stays unset here, which is what makes the recorder turn to the folder in the
    // environment variable.
    RecordOptions options;
    options.ConfigFile = dir / "config.cfg";
    std::ostringstream out;
    const std::string loggedIn = Server(sim) + " console: Logged In|";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RunRecorder(options, out,
                          [&] {
                              // The time limit ends the run when no login comes, so a failure is
                              // reported by the check after it and does not hang the test.
                              return Holds(out.str(), loggedIn) ||
                                     std::chrono::steady_clock::now() - start > 20s;
                          }),
              0);
    EXPECT_TRUE(Holds(out.str(), loggedIn)) << out.str();
    // The folder without the file: no logins, and no refusal.
    std::filesystem::remove(dir / "credentials" / "passwords");
    std::ostringstream second;
    int asked = 0;
    // The same options run again, ended at the 21st question. A missing credential is normal: no
    // server is logged in to, and the output does not mention passwords.
    EXPECT_EQ(RunRecorder(options, second, [&] { return ++asked > 20; }), 0);
    EXPECT_FALSE(Holds(second.str(), "console:")) << second.str();
    EXPECT_FALSE(Holds(second.str(), "passwords")) << second.str();
}
#endif

// Each login to a silent server waits 700 ms for its answer: an end asked meanwhile is not
// kept waiting behind the others.
TEST(Recorder, AnEndAskedDuringTheLoginsComesWithoutWaitingForThemAll) {
    TempDir dir;
    std::vector<std::unique_ptr<SimFixture>> sims;
    std::string list;
    std::string passwords;
    // Five servers with the same name but a port each, all silent and all with a password, so that
    // every one has a login to wait for.
    for (int i = 0; i < 5; ++i) {
        sims.push_back(std::make_unique<SimFixture>(Named("Silent")));
        sims.back()->Server().SetSilent(true);
        list += Entry("silent", *sims.back());
        passwords += Server(*sims.back()) + "\tpw\n";
    }
    WriteRawBytes(dir / "config.cfg", list);
    WriteRawBytes(dir / "passwords", passwords);
    std::filesystem::permissions(dir / "passwords", std::filesystem::perms::owner_read);
    RecordOptions options;
    options.ConfigFile = dir / "config.cfg";
    options.Passwords = dir / "passwords";
    std::ostringstream out;
    const auto start = std::chrono::steady_clock::now();
    int asked = 0;
    // The first question lets the run go on and the second ends it, so the end is asked for while
    // logins are still outstanding.
    EXPECT_EQ(RunRecorder(options, out, [&] { return ++asked >= 2; }), 0);
    // Five logins in a row would take 3.5 s; the end comes after the first.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    // One failure line shows that a single login was made and the other four were given up, which
    // the time alone would not prove.
    EXPECT_EQ(CountOf(out.str(), "Enter Correct Rcon Passd."), 1U) << out.str();
}

TEST(Recorder, AListThatCannotBeReadEndsItWithoutWritingAnything) {
    TempDir dir;
    std::ostringstream out;
    RecordOptions options;
    options.ConfigFile = dir / "config.cfg";
    // The callback would end a started run at once with 0, so the 1 can only come from the missing
    // list.
    EXPECT_EQ(RunRecorder(options, out, [] { return true; }), 1);
    // Its lines are escaped as the log escapes texts: a backslash of a Windows path doubled.
    EXPECT_TRUE(Holds(out.str(), EscapeLogText(Quoted(dir / "config.cfg")))) << out.str();
    // Not even an empty players.log or a new config.cfg is left behind.
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace tallyhawk
