/*
 * Carries out one step of the status line: it reads the timers and check boxes into the facts,
 * lets Review find the changes in health, sends a notice for each and describes the resulting
 * state. Review and DescribeStatus get the same moment and the same polling flag, so the notices
 * and the texts agree.
 */
#include "health/HealthTick.h"

#include <exception>

#include "health/Health.h"
#include "health/HealthNotice.h"

namespace tallyhawk {

PolledServer PolledServerOf(const ServerTable& servers, const Controls& view) {
    PolledServer server;
    try {
        const std::string host = view.Text(Control::Edit1);
        const std::string port = view.Text(Control::Edit2);
        server.HostPort = host + ":" + port;
        const int k = view.ItemIndex();
        // The selection can differ from what the edit fields hold, so the entry lends its name
        // only if both host and port match.
        if (k >= 0 && k < servers.Count() && servers.ServerHosts[k] == host &&
            servers.ServerPorts[k] == port) {
            server.Name = servers.ServerNames[k];
        }
    } catch (const std::exception&) {
        // a text the code page cannot carry names no server
    }
    return server;
}

StatusTexts HealthTick(HealthState& health, const ServerTable& servers, bool loggedIn,
                       Controls& view, StatusFacts facts, const Moment& now) {
    facts.Polling = view.TimerEnabled(Control::Timer1);
    facts.LoggedIn = loggedIn;
    const int period = view.TimerPeriod(Control::Timer2);
    facts.Repeating =
        view.TimerEnabled(Control::Timer2) && view.Checked(Control::CheckBox1) && period > 0;
    // The period is in milliseconds and the division drops the remainder: 1500 shows as 1 s.
    facts.RepeatSeconds = period / 1000;
    facts.Greeting =
        loggedIn && view.Checked(Control::CheckBox2) && view.TimerEnabled(Control::Timer3);
    const std::vector<HealthEvent> events = Review(health, facts.Polling, now);
    if (!events.empty()) {
        const PolledServer server = PolledServerOf(servers, view);
        const std::string title = ServerTitle(server.Name, server.HostPort);
        // Falls back to host:port so that a notice for an unlisted server still names it; the text
        // stays in the code page, as HealthNotice and AddHealthAlert convert it themselves.
        const std::string name = server.Name.empty() ? server.HostPort : server.Name;
        for (HealthEvent event : events) {
            Notice notice = HealthNotice(event, title, name, health, now);
            AddHealthAlert(notice, event, name, server.HostPort);
            view.Notify(notice);
        }
    }
    return DescribeStatus(health, facts, now);
}

}  // namespace tallyhawk
