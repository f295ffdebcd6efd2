#pragma once
#include <stdexcept>
#include <string_view>

#include "model/PlayerTable.h"
#include "model/StatusSummary.h"

namespace tallyhawk {

class DecodeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kStatusQuery = "\\status\\";

// Decodes a status reply by position. Writes slots 0.. of players as it goes, so a failure
// (DecodeError, or ConvertError for item 16 or 18) leaves what was written before it.
StatusSummary DecodeStatus(std::string_view reply, PlayerTable& players);

}  // namespace tallyhawk
