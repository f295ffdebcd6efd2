/*
 * Words the health state and the window's facts as the parts of the status line. DescribeStatus
 * decides staleness once and hands it to ReplyText, so the wording and the Stale flag cannot
 * disagree. The health state is only read here.
 */
#include "health/StatusText.h"

#include "health/ClockText.h"
#include "health/Health.h"

namespace tallyhawk {

namespace {

std::string ReplyText(const HealthState& health, const StatusFacts& facts, const Moment& now,
                      bool stale) {
    if (stale) {
        const Moment since = NoReplySince(health, now);
        // The clock time comes from Wall and the age from Steady, so setting the system clock does
        // not distort the age. While paused this text appears however recent the reply: 12 s after
        // it, the age reads 0:12.
        std::string text = "No reply since " + ClockText(since.Wall) + " (" +
                           AgeText(now.Steady - since.Steady) + ")";
        if (!facts.Polling && health.ProbeAnswer) {
            text += "; answers again " + ClockText(health.ProbeAnswer->Wall) +
                    " - press Start to resume";
        }
        return text;
    }
    // Reached only while polling runs and kStaleAfter has not yet passed since start-up or a
    // server change.
    if (!health.LastReply) {
        return "No reply yet";
    }
    return "Last reply " + ClockText(health.LastReply->Wall) + " (" +
           AgeText(now.Steady - health.LastReply->Steady) + " ago)";
}

std::string ConsoleText(const HealthState& health, const StatusFacts& facts) {
    // Tested first because Refused can outlast the login: NoteConsoleLines ignores lines while
    // logged out.
    if (!facts.LoggedIn) {
        return "Console: not logged in";
    }
    return health.Refused ? "Console: the server refuses commands" : "Console: logged in";
}

std::string RepeatText(const StatusFacts& facts) {
    if (!facts.Repeating) {
        return "Repeat: off";
    }
    std::string text = "Repeat: " + std::to_string(facts.RepeatCommands) +
                       (facts.RepeatCommands == 1 ? " command" : " commands") + " every " +
                       std::to_string(facts.RepeatSeconds) + " s";
    if (facts.RepeatNext) {
        text += ", next at " + ClockText(*facts.RepeatNext);
    }
    return text;
}

}  // namespace

StatusTexts DescribeStatus(const HealthState& health, const StatusFacts& facts, const Moment& now) {
    StatusTexts texts;
    texts.Stale = Stale(health, facts.Polling, now);
    texts.Reply = ReplyText(health, facts, now, texts.Stale);
    // A negative count means none is known yet; a server with 0 players still shows its numbers.
    texts.Players = health.NumPlayers < 0 ? "Players: -"
                                          : "Players: " + std::to_string(health.NumPlayers) + "/" +
                                                std::to_string(health.MaxPlayers);
    texts.Console = ConsoleText(health, facts);
    texts.Repeat = RepeatText(facts);
    texts.Greeting = facts.Greeting ? "Greeting: on" : "Greeting: off";
    return texts;
}

}  // namespace tallyhawk
