/*
 * Turns the health state and the window's facts into the status line's texts, without changing
 * either. DescribeStatus decides once whether the status is stale and hands that to ReplyText, so
 * the warning colour and the wording cannot disagree. The other helpers depend on the facts, with
 * the console part also looking at the refusal flag.
 */
#include "health/StatusText.h"

#include <cstdio>

#include "health/ClockText.h"
#include "health/Health.h"
#include "os/LocalTime.h"

namespace tallyhawk {

namespace {

std::string ReplyText(const HealthState& health, const StatusFacts& facts, const Moment& now,
                      bool stale) {
    if (stale) {
        const Moment since = NoReplySince(health, now);
        std::string text = "No reply since " + ClockText(since.Wall) + " (" +
                           AgeText(now.Steady - since.Steady) + ")";
        // The probe's answer is told only while polling is off, since pressing Start is then what
        // resumes it; it does not end the stale state.
        if (!facts.Polling && health.ProbeAnswer) {
            text += "; answers again " + ClockText(health.ProbeAnswer->Wall) +
                    " - press Start to resume";
        }
        return text;
    }
    // Not stale and no reply: polling runs, but the wait is still shorter than the stale limit.
    if (!health.LastReply) {
        return "No reply yet";
    }
    return "Last reply " + ClockText(health.LastReply->Wall) + " (" +
           AgeText(now.Steady - health.LastReply->Steady) + " ago)";
}

std::string ConsoleText(const HealthState& health, const StatusFacts& facts) {
    if (!facts.LoggedIn) {
        return "Console: not logged in";
    }
    // A refusal counts only while logged in; otherwise the text above already explains why
    // commands fail.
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

// A start on another day gives its date, as the log writes dates.
std::string RecorderText(const StatusFacts& facts, const Moment& now) {
    if (!facts.Recorded) {
        return {};
    }
    std::string text = "Recorded by the recorder";
    // Without a known start the text ends after "recorder".
    if (const auto& since = facts.RecorderSince) {
        const LocalTime start = ToLocalTime(*since);
        const LocalTime today = ToLocalTime(now.Wall);
        // The longer form takes 23 characters and its terminator; the remainders below keep the
        // numbers from outgrowing their fields.
        char when[40];
        // Year and month are compared too, or a start on the same day of another month would pass
        // for today's.
        if (start.Year == today.Year && start.Month == today.Month && start.Day == today.Day) {
            std::snprintf(when, sizeof when, " since %02d:%02d", start.Hour % 100,
                          start.Minute % 100);
        } else {
            std::snprintf(when, sizeof when, " since %04d-%02d-%02d %02d:%02d", start.Year % 10000,
                          start.Month % 100, start.Day % 100, start.Hour % 100, start.Minute % 100);
        }
        text += when;
    }
    return text;
}

}  // namespace

StatusTexts DescribeStatus(const HealthState& health, const StatusFacts& facts, const Moment& now) {
    StatusTexts texts;
    texts.Stale = Stale(health, facts.Polling, now);
    texts.Reply = ReplyText(health, facts, now, texts.Stale);
    // A negative count means no reply was decoded yet, whereas 0 is a real count and shows as
    // "0/16" on an empty server with 16 places.
    texts.Players = health.NumPlayers < 0 ? "Players: -"
                                          : "Players: " + std::to_string(health.NumPlayers) + "/" +
                                                std::to_string(health.MaxPlayers);
    texts.Console = ConsoleText(health, facts);
    texts.Repeat = RepeatText(facts);
    texts.Greeting = facts.Greeting ? "Greeting: on" : "Greeting: off";
    texts.Recorder = RecorderText(facts, now);
    return texts;
}

}  // namespace tallyhawk
