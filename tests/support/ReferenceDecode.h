#pragma once
// The plain first version of the status decoding: the reply copied into a list of items by the
// program's SplitText, then read by index. Slow but easy to check line by line against the rules;
// the program's decoder must agree with it on any input (core test ReferenceDecodeTest, fuzz target
// FuzzDecodeReference).
#include <string>
#include <string_view>
#include <vector>

#include "model/PlayerTable.h"
#include "model/StatusSummary.h"

namespace tallyhawk::reference {

// Throws what the program's DecodeStatus throws, with the same message.
StatusSummary DecodeStatus(std::string_view reply, PlayerTable& players);

using Decoder = StatusSummary (*)(std::string_view, PlayerTable&);

// What decode made of reply, as one text: every field of the summary, or the kind and message
// of the error it threw. Two decoders agree on a reply when these texts and the tables match.
std::string Outcome(Decoder decode, std::string_view reply, PlayerTable& players);

bool SameTable(const PlayerTable& a, const PlayerTable& b);

}  // namespace tallyhawk::reference
