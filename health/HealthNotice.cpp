/*
 * Words a health event as a notice and, for events about answering, fills in the facts for the
 * alerts. AddHealthAlert copies the body that HealthNotice wrote into the alert's text, so it has
 * to run second. Names arrive in the code page and are converted where they enter a text, while
 * the title is taken as it comes, already converted by ServerTitle.
 */
#include "health/HealthNotice.h"

#include "health/ClockText.h"
#include "os/CodePageText.h"

namespace tallyhawk {

std::string ServerTitle(const std::string& name, const std::string& hostPort) {
    return CodePageToUtf8(name.empty() ? hostPort : name + " (" + hostPort + ")");
}

namespace {

std::string Body(HealthEvent event, const std::string& name, const HealthState& health,
                 const Moment& now) {
    const std::string at = ClockText(now.Wall);
    switch (event) {
        case HealthEvent::StopsAnswering:
            return "Stopped answering at " + at + ": no reply since " +
                   ClockText(NoReplySince(health, now).Wall);
        case HealthEvent::PausedByFailures:
            return "Polling paused after failures at " + at;
        case HealthEvent::AnswersAgain:
            return "Answers again at " + at;
        case HealthEvent::AnswersAgainWhilePaused:
            return CodePageToUtf8(name) + " answers again \u2014 press Start to resume (" + at +
                   ")";
        case HealthEvent::RefusesCommands:
            return "The console refuses commands since " + at + "; log in again";
    }
    // The switch has no default, so a compiler can warn of an event without a text; a value
    // outside the enumeration gives an empty body.
    return {};
}

}  // namespace

Notice HealthNotice(HealthEvent event, const std::string& title, const std::string& name,
                    const HealthState& health, const Moment& now) {
    return Notice{title, Body(event, name, health, now), false};
}

void AddHealthAlert(Notice& notice, HealthEvent event, const std::string& name,
                    const std::string& hostPort) {
    const bool down = event == HealthEvent::StopsAnswering;
    const bool back =
        event == HealthEvent::AnswersAgain || event == HealthEvent::AnswersAgainWhilePaused;
    // A pause after failures or a refused command says nothing about the server being down or
    // back, so the notice keeps its alert fields untouched.
    if (!down && !back) {
        return;
    }
    notice.Alert.Kind = down ? AlertKind::Down : AlertKind::Back;
    notice.Alert.Server = CodePageToUtf8(name.empty() ? hostPort : name);
    notice.Alert.Host = hostPort;
    notice.Alert.Text = notice.Alert.Server + ": " + notice.Body;
}

}  // namespace tallyhawk
