/*
 * Tracks whether a polled server still answers and turns changes in that into events to tell. The
 * Note functions only record what came in; Review weighs that record against the time and the
 * polling flag and returns the events due. Notified holds the alarm last told, so a standing alarm
 * is not repeated and an all-clear follows only a told one. The fresh marks last until a Review
 * consumes them.
 */
#include "health/Health.h"

#include <algorithm>
#include <utility>

namespace tallyhawk {

void NoteStatusReply(HealthState& health, const Moment& now) {
    health.LastReply = now;
    health.FreshReply = true;
}

void NotePlayers(HealthState& health, int numPlayers, int maxPlayers) {
    health.NumPlayers = numPlayers;
    health.MaxPlayers = maxPlayers;
}

// Another server: nothing known of it yet, and nothing told of it.
void NoteServerChange(HealthState& health, const Moment& now) {
    health.LastReply.reset();
    health.WatchSince = now;
    health.FreshReply = false;
    health.NumPlayers = health.MaxPlayers = -1;
    health.ProbeAnswer.reset();
    health.FreshProbeAnswer = false;
    health.RunningSince = now.Steady;
    health.Notified = Alarm::None;
    health.Refused = false;
    health.RefusalNotified = false;
}

void NoteProbeAnswer(HealthState& health, const Moment& at) {
    // An answer no newer than the one held is ignored, so noting the same one twice cannot set the
    // fresh mark again.
    if (!health.ProbeAnswer || health.ProbeAnswer->Steady < at.Steady) {
        health.ProbeAnswer = at;
        health.FreshProbeAnswer = true;
    }
}

void NoteLoginReply(HealthState& health, bool accepted, const std::string& line) {
    if (accepted) {
        health.Refused = false;
    } else if (!line.empty()) {
        health.RefusalLine = line;
    }
}

void NoteConsoleLines(HealthState& health, bool loggedIn, const std::vector<std::string>& lines) {
    // all_of is true for an empty list, so without this check no lines at all would count as a
    // refusal.
    if (!loggedIn || lines.empty()) {
        return;
    }
    health.Refused = std::all_of(lines.begin(), lines.end(), [&health](const std::string& line) {
        return line == kKnownRefusal || (!health.RefusalLine.empty() && line == health.RefusalLine);
    });
}

namespace {

// Polling started or stopped since the last review: a new stretch of running or of pause.
void FollowPolling(HealthState& health, bool polling, const Moment& now) {
    if (!health.WatchSince) {
        health.WatchSince = now;
        health.RunningSince = now.Steady;
    }
    if (polling != health.Polling) {
        health.RunningSince = now.Steady;
        health.PauseTold = false;
        // An answer from before the switch must not end an alarm during the new pause.
        health.ProbeAnswer.reset();
        health.FreshProbeAnswer = false;
    }
    health.Polling = polling;
    if (polling) {
        health.Paused.reset();
    }
}

void ReviewAnswers(HealthState& health, bool polling, const Moment& now,
                   std::chrono::milliseconds staleAfter, std::vector<HealthEvent>& events) {
    if (std::exchange(health.FreshReply, false) && health.Notified != Alarm::None) {
        health.Notified = Alarm::None;
        events.push_back(HealthEvent::AnswersAgain);
    }
    if (polling) {
        // Time spent paused is not silence: with the last reply at 10 s, polling resumed at 100 s
        // and a staleAfter of 30 s, the alarm is due at 130 s, not 40 s.
        const auto since = health.LastReply
                               ? std::max(health.LastReply->Steady, health.RunningSince)
                               : health.RunningSince;
        if (now.Steady - since >= staleAfter && health.Notified == Alarm::None) {
            health.Notified = Alarm::Silent;
            events.push_back(HealthEvent::StopsAnswering);
        }
        return;
    }
    if (health.Paused == StopReason::Failures && !health.PauseTold &&
        health.Notified != Alarm::FailurePause) {
        health.Notified = Alarm::FailurePause;
        events.push_back(HealthEvent::PausedByFailures);
    }
    // Set on the first paused review whatever the reason, so a Failures reason recorded later in
    // the same pause is not told.
    health.PauseTold = true;
    if (std::exchange(health.FreshProbeAnswer, false) && health.Notified != Alarm::None) {
        health.Notified = Alarm::None;
        events.push_back(HealthEvent::AnswersAgainWhilePaused);
    }
}

}  // namespace

std::vector<HealthEvent> Review(HealthState& health, bool polling, const Moment& now,
                                std::chrono::milliseconds staleAfter) {
    std::vector<HealthEvent> events;
    // Goes first, as ReviewAnswers relies on the RunningSince and PauseTold it resets.
    FollowPolling(health, polling, now);
    ReviewAnswers(health, polling, now, staleAfter, events);
    if (health.Refused && !health.RefusalNotified) {
        events.push_back(HealthEvent::RefusesCommands);
    }
    // Following Refused both ways makes the event due again once a refusal has cleared and come
    // back.
    health.RefusalNotified = health.Refused;
    return events;
}

Moment NoReplySince(const HealthState& health, const Moment& now) {
    // With neither a reply nor a watch start the result is now, a wait of zero.
    return health.LastReply ? *health.LastReply : health.WatchSince.value_or(now);
}

bool Stale(const HealthState& health, bool polling, const Moment& now) {
    return !polling || now.Steady - NoReplySince(health, now).Steady >= kStaleAfter;
}

}  // namespace tallyhawk
