// The program's status decoding against its plain first version (tests/support/ReferenceDecode)
// on any input: the same summary or error, the same table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "status/DecodeStatus.h"
#include "support/ReferenceDecode.h"

namespace tallyhawk {
namespace {

using fuzz::Require;

// Both tables live across inputs, as the poll keeps its table across replies, so the slots a
// failed decode leaves behind are compared too.
void CompareDecode(std::string_view reply) {
    static PlayerTable players;
    static PlayerTable expected;
    const std::string outcome = reference::Outcome(&DecodeStatus, reply, players);
    Require(outcome == reference::Outcome(&reference::DecodeStatus, reply, expected),
            "DecodeStatus's summary or error differs from the reference");
    Require(reference::SameTable(players, expected),
            "DecodeStatus's table differs from the reference");
}

}  // namespace
}  // namespace tallyhawk

// The whole input is a status reply.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    tallyhawk::CompareDecode(input);
    return 0;
}
