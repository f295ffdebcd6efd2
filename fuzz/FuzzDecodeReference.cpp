// The program's status decoding against its plain first version (tests/support/ReferenceDecode)
// on any input: the same items from SplitText, the same summary or error, the same table.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "status/DecodeStatus.h"
#include "status/SplitText.h"
#include "support/ReferenceDecode.h"

namespace tallyhawk {
namespace {

using fuzz::Require;

void CompareSplit(std::string_view text, std::string_view separator) {
    std::vector<std::string> items = {"left over"};
    std::vector<std::string> expected;
    SplitText(text, separator, items);
    reference::SplitText(text, separator, expected);
    Require(items == expected, "SplitText differs from the reference");
}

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

// The first byte's low bits choose a separator of 0 to 3 bytes from the bytes after it, so
// multi-byte and odd separators are split too; the whole input is also a status reply.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    tallyhawk::CompareDecode(input);
    tallyhawk::CompareSplit(input, "\\");
    if (!input.empty()) {
        const std::size_t length = std::min<std::size_t>(input[0] & 3, input.size() - 1);
        tallyhawk::CompareSplit(input.substr(1 + length), input.substr(1, length));
    }
    return 0;
}
