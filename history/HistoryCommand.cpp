/*
 * Answers a search of the players' log with a text report and an exit status. The log is read into
 * a history first, and the report is built from that: one record for a matching player, then one
 * for each of that player's sessions. Small formatters turn missing or uncertain values into marks
 * such as "?", "-" and "at least", and the number of players written decides the status.
 */
#include "history/HistoryCommand.h"

#include <string>

#include "files/FileError.h"
#include "history/HistoryFile.h"
#include "history/LogLine.h"
#include "playerlog/LogText.h"

namespace tallyhawk {

namespace {

// A text as the report prints it: always UTF-8, escaped as the log escapes it.
std::string Printed(const std::string& text) {
    return EscapeLogText(ValidUtf8(text));
}

// atLeast marks the length as a lower bound: 3725 seconds print as "at least 1:02:05" with it and
// "1:02:05" without.
std::string Duration(std::int64_t seconds, bool atLeast) {
    return (atLeast ? "at least " : "") + LogDuration(std::chrono::seconds(seconds));
}

std::string Score(int value) {
    return value == kUnknownScore ? "?" : std::to_string(value);
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) {
        joined += (joined.empty() ? "" : ", ") + Printed(text);
    }
    return joined;
}

void WritePlayer(const PlayerSummary& p, const std::vector<std::string>& also, std::ostream& out) {
    std::vector<std::string> servers;
    for (const HistoryServer& server : p.Servers) {
        // Left raw here because Joined escapes every text it is given; escaping now would do it
        // twice.
        servers.push_back(server.Name + " (" + server.Target + ")");
    }
    out << "player\t" << Printed(p.Name) << '\t' << p.Sessions
        << (p.Sessions == 1 ? " session" : " sessions") << "\tonline "
        << Duration(p.OnlineSeconds, p.OnlineAtLeast) << "\tfirst " << FormatLogStamp(p.First)
        << "\tlast " << FormatLogStamp(p.Last) << (p.StillOn ? " (still on)" : "") << "\taddresses "
        << (p.Addresses.empty() ? "-" : Joined(p.Addresses)) << "\tservers " << Joined(servers)
        << "\talso seen as " << (also.empty() ? "-" : Joined(also)) << '\n';
}

// StillOn is tested before EndAtLeast, so it wins when both are set; the length is a lower bound
// as soon as either end is one.
void WriteSession(const Session& s, std::ostream& out) {
    out << "session\t" << Printed(s.Name) << "\tsince " << (s.StartAtLeast ? "at least " : "")
        << FormatLogStamp(s.Start) << '\t'
        << (s.StillOn      ? "still on at "
            : s.EndAtLeast ? "until at least "
                           : "until ")
        << FormatLogStamp(s.End) << '\t' << Duration(s.Seconds(), s.StartAtLeast || s.EndAtLeast)
        << '\t' << (s.Address.empty() ? "-" : s.Address) << "\tkills " << Score(s.Kills)
        << " deaths " << Score(s.Deaths) << '\t' << Printed(s.Target) << '\t' << Printed(s.Server)
        << '\n';
}

}  // namespace

std::size_t WriteHistoryReport(const PlayerHistory& history, std::string_view text,
                               std::ostream& out) {
    const std::vector<PlayerSummary> players = history.Search(text, SIZE_MAX);
    for (const PlayerSummary& player : players) {
        WritePlayer(player, history.AlsoSeenAs(player.Name), out);
        for (const Session& session : history.Sessions(player.Name)) {
            WriteSession(session, out);
        }
    }
    return players.size();
}

int RunHistoryCommand(std::string_view text, const std::filesystem::path& file, std::ostream& out,
                      std::ostream& err) {
    PlayerHistory history;
    try {
        // The history is read for this text, so the report below must search for the same one.
        // Nothing has reached out yet if this throws, and exceptions other than FileError pass to
        // the caller.
        history = ReadHistoryFor(file, text);
    } catch (const FileError& e) {
        err << "tallyhawk: " << e.what() << '\n';
        return kHistoryUnreadable;
    }
    return WriteHistoryReport(history, text, out) > 0 ? kHistoryFound : kHistoryNothing;
}

}  // namespace tallyhawk
