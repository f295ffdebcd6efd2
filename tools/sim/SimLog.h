#pragma once
// One line per datagram received and sent, UTC time first, bytes outside printable ASCII shown
// as \xNN, and the console password never written: it is masked wherever it appears.
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

#include "net/UdpSocket.h"

namespace tallyhawk::sim {

std::string PrintableBytes(std::string_view bytes);

class SimLog {
  public:
    // An empty path keeps the log off; throws std::runtime_error when the file cannot be opened.
    SimLog(const std::string& path, std::string secret);

    void Received(const Ipv4Address& from, std::string_view bytes);
    void Sent(const Ipv4Address& to, std::string_view bytes);
    void Note(std::string_view text);  // a line of its own, e.g. a login attempt

  private:
    void Write(std::string_view text);
    std::string Mask(std::string_view bytes) const;

    std::mutex mutex_;
    std::ofstream file_;
    std::string secret_;
};

}  // namespace tallyhawk::sim
