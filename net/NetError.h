#pragma once
#include <stdexcept>

namespace tallyhawk {

// A failed resolution, send or receive; the message names the host, the port and what failed.
class NetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace tallyhawk
