/*
 * Turns events into messages and walks them one by one through send, answer, retry or drop. Add
 * folds an event into the last waiting group or pushes a new one; Next hands out the front group
 * as a request and marks it in flight. The group stays at the front until Answered or Expire
 * settles it, so a retry sends the same group, with whatever was folded in meanwhile. Pauses after
 * a 429 or a failure share one notBefore_, which holds back the whole queue and not just the
 * failing message.
 */
#include "alerts/OutputQueue.h"

#include <algorithm>
#include <utility>

#include "alerts/RetryAfter.h"

namespace tallyhawk {

QueueRules RulesFor(OutputKind kind) {
    QueueRules rules;
    if (kind == OutputKind::Discord) {
        rules.PerMinute = 30;
        rules.Burst = 5;
    }
    return rules;
}

void OutputQueue::Push(Pending pending) {
    // A full queue refuses the newcomer and keeps what waits. A refused group adds its event
    // count, which Next later reports as one Dropped group.
    if (groups_.size() >= rules_.MostWaiting) {
        dropped_ += pending.Group.Kind == GroupKind::Events ? pending.Group.Count : 1;
        return;
    }
    groups_.push_back(std::move(pending));
}

void OutputQueue::Add(const AlertFacts& event, std::chrono::system_clock::time_point wall,
                      Clock::time_point now) {
    lastWall_ = wall;
    // The last one folds the event in while it waits: the front may be on its way already.
    const bool lastSent = inFlight_ && groups_.size() == 1;
    if (!groups_.empty() && !lastSent) {
        Pending& last = groups_.back();
        // A Dropped group has no events, so the new event stands in to keep front() off an empty
        // vector; the Kind test below then refuses the fold.
        const AlertFacts& first = last.Group.Events.empty() ? event : last.Group.Events.front();
        // The window runs from the group's first event, not its latest: with 10 s, events at 0, 4
        // and 9 s share a message and one at 11 s starts another.
        if (last.Group.Kind == GroupKind::Events && first.Kind == event.Kind &&
            first.Host == event.Host && now - last.First <= rules_.FoldWithin) {
            if (last.Group.Events.size() < rules_.MostFolded) {
                last.Group.Events.push_back(event);
            }
            ++last.Group.Count;
            return;
        }
    }
    Push({AlertGroup{GroupKind::Events, {event}, 1, wall}, now});
}

std::optional<AlertRequest> OutputQueue::Next(std::uint64_t id, Clock::time_point now) {
    Expire(now);
    // Needs a free place, so the report itself never pushes the queue past MostWaiting.
    if (dropped_ > 0 && groups_.size() < rules_.MostWaiting) {
        groups_.push_back({AlertGroup{GroupKind::Dropped, {}, dropped_, lastWall_}, now});
        dropped_ = 0;
    }
    // Take comes last because it spends a token: asked earlier, it would use up the rate on calls
    // that send nothing.
    if (inFlight_ || groups_.empty() || now < notBefore_ || !bucket_.Take(now)) {
        return std::nullopt;
    }
    inFlight_ = id;
    deadline_ = now + rules_.Timeout;
    return AlertRequest{id, output_.Url, MessageBody(groups_.front().Group, output_),
                        rules_.Timeout};
}

// Clearing inFlight_ first means that an answer arriving after the deadline matches no request and
// is ignored by Answered.
void OutputQueue::Expire(Clock::time_point now) {
    if (inFlight_ && now >= deadline_) {
        inFlight_.reset();
        Failed("no answer within " +
                   std::to_string(
                       std::chrono::duration_cast<std::chrono::seconds>(rules_.Timeout).count()) +
                   " s",
               now);
    }
}

void OutputQueue::Answered(const AlertAnswer& answer, Clock::time_point now) {
    if (!inFlight_ || *inFlight_ != answer.Id) {
        return;
    }
    inFlight_.reset();
    if (answer.Status >= 200 && answer.Status < 300) {
        groups_.pop_front();
        return;
    }
    if (answer.Status == 429) {
        const auto wait = RetryAfter(answer.RetryAfter, answer.Body).value_or(rules_.Default429);
        // Waits are counted apart from Failures, so a 429 uses up no retry. With Most429 at 10,
        // the eleventh one gives the message up, and the pause below still applies to the message
        // behind it.
        if (++groups_.front().Waits > rules_.Most429) {
            GiveUp("the service asked to wait " + std::to_string(rules_.Most429) + " times");
        }
        notBefore_ = now + wait;
        return;
    }
    // Sending the same message again would meet the same refusal, so there is no retry.
    if (answer.Status >= 400 && answer.Status < 500) {
        GiveUp("the service refused it with HTTP " + std::to_string(answer.Status));
        return;
    }
    Failed(answer.Status == 0 ? answer.Failure : "HTTP " + std::to_string(answer.Status), now);
}

void OutputQueue::Failed(const std::string& why, Clock::time_point now) {
    Pending& front = groups_.front();
    if (front.Failures >= rules_.Retries) {
        GiveUp("tried " + std::to_string(rules_.Retries + 1) + " times, last: " + why);
        return;
    }
    // With the default rules the pauses are 2, 4 and 8 s (2000 ms times 1, 2, 4); the fourth
    // failure finds Failures at 3 and gives up.
    notBefore_ = now + rules_.FirstPause * (1 << front.Failures);
    ++front.Failures;
}

void OutputQueue::GiveUp(const std::string& why) {
    problems_.push_back("the alert output '" + output_.Name + "' gave up a message: " + why);
    groups_.pop_front();
}

std::vector<std::string> OutputQueue::TakeProblems() {
    return std::exchange(problems_, {});
}

}  // namespace tallyhawk
