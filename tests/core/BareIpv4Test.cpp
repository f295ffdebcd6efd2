/*
 * Runs IsBareIpv4 over a table of texts and checks that it accepts a plain dotted IPv4 address and
 * nothing around it, printing the text in quotes on failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/LogLine.h"

namespace tallyhawk {
namespace {

TEST(BareIpv4Test, FourNumbersOfAByteWithDotsAndNothingElse) {
    // Refused are numbers above 255, leading zeros such as 01 and 00, empty parts, a port, and
    // even a trailing blank or newline.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"1.2.3.4", true},    {"198.51.100.7", true}, {"255.255.255.255", true},
        {"0.0.0.0", true},    {"250.199.9.10", true}, {"", false},
        {"1.2.3", false},     {"1.2.3.4.5", false},   {"256.1.1.1", false},
        {"1.2.3.260", false}, {"01.2.3.4", false},    {"1.2.3.00", false},
        {"1..3.4", false},    {".1.2.3.4", false},    {"1.2.3.4.", false},
        {"1.2.3.x", false},   {"1.2.3.4 ", false},    {"1234.1.1.1", false},
        {"1.2.3.4:5", false}, {"1.2.3.2555", false},  {"300.300.300.300", false},
        {"1.2.3.4\n", false}, {"1.2.3.:4", false},    {"255.255.255.2550", false},
    };
    for (const auto& [text, bare] : cases) {
        EXPECT_EQ(IsBareIpv4(text), bare) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace tallyhawk
