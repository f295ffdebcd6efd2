#pragma once
// Where an alert may be sent: https to any host, plain http only to this computer, so a token in
// the URL never crosses a network in the clear.
#include <string>

namespace tallyhawk {

// Empty when the URL may be used, else why not (never the URL itself: it may hold a token).
std::string UrlRefusal(const std::string& url);

}  // namespace tallyhawk
