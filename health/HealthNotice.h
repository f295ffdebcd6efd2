#pragma once
// The desktop notifications of the server's health: the title names the server, the body says
// what happened and when. Notices are UTF-8; the server's name comes in the code page.
#include <string>

#include "health/Health.h"
#include "model/Notice.h"

namespace tallyhawk {

// "Name (host:port)", or "host:port" alone for a server the list does not name.
std::string ServerTitle(const std::string& name, const std::string& hostPort);

// name: what "<server> answers again" calls the server (its name, else host:port).
Notice HealthNotice(HealthEvent event, const std::string& title, const std::string& name,
                    const HealthState& health, const Moment& now);
// The notice's facts for the alerts: a server that stops answering is "down", one that answers
// again "back"; name in the code page, hostPort its host:port.
void AddHealthAlert(Notice& notice, HealthEvent event, const std::string& name,
                    const std::string& hostPort);

}  // namespace tallyhawk
