#pragma once
// `tallyhawk --test-alert NAME`: one test message to an output of alerts.cfg, the service's
// answer printed, for the admin setting up a webhook.
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "alerts/AlertTransport.h"

namespace tallyhawk {

// The answer, cut to 2 KB, as the admin reads it: "HTTP 204", then the body.
std::string AnswerText(const AlertAnswer& answer);

// Waits for the answer (5 s at most); 0 on a 2xx answer, 1 otherwise, which out says.
int RunTestAlert(const std::filesystem::path& alertsFile, const std::string& name,
                 std::shared_ptr<AlertTransport> transport, std::ostream& out);

}  // namespace tallyhawk
