#include "model/IntConvert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallyhawk {
namespace {

using namespace std::string_literals;

struct IntCase {
    std::string Text;
    std::optional<std::int32_t> Expected;  // no value: not an integer
};

// Leading spaces are skipped, but trailing spaces and any tabs are refused. Decimal text must fit
// 32 signed bits, so 2147483648 has no value. Hex text may fill all 32 bits and wraps: $FFFFFFFF
// is -1, and a minus sign then negates it to 1. $80000000 stays INT32_MIN even when negated, and
// $100000000 needs a 33rd bit and is refused. A NUL ends the text; the "s" suffix keeps the bytes
// after it in the test string, which a plain literal would lose.
const std::vector<IntCase>& IntCases() {
    static const std::vector<IntCase> cases = {
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"0", 0},
        {" 12", 12},
        {"   -12", -12},
        {"+5", 5},
        {"12 ", std::nullopt},
        {"1 2", std::nullopt},
        {"\t1", std::nullopt},
        {"1\t", std::nullopt},
        {"- 5", std::nullopt},
        {"+-5", std::nullopt},
        {"007", 7},
        {"-0", 0},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"abc", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483648", INT32_MIN},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"$ff", 255},
        {"$FF", 255},
        {"0X1F", 31},
        {"0x1f", 31},
        {"x10", 16},
        {"X10", 16},
        {"-$10", -16},
        {"+$10", 16},
        {" $7FFFFFFF", 2147483647},
        {"$80000000", INT32_MIN},
        {"-$80000000", INT32_MIN},
        {"$FFFFFFFF", -1},
        {"-$FFFFFFFF", 1},
        {"$000000001", 1},
        {"$100000000", std::nullopt},
        {"$", std::nullopt},
        {"x", std::nullopt},
        {"0x", std::nullopt},
        {"$g", std::nullopt},
        {"1f", std::nullopt},
        {"00x10", std::nullopt},
        {"0x-5", std::nullopt},
        {"12\0abc"s, 12},
        {"1\0"s, 1},
        {"\0"s, std::nullopt},
        {" \0 5"s, std::nullopt},
    };
    return cases;
}

TEST(IntConvertTest, TryStrToIntFollowsTheTable) {
    for (const auto& c : IntCases()) {
        // Prints the text in escaped form, so that an embedded NUL or tab shows in a failure
        // message.
        SCOPED_TRACE(testing::PrintToString(c.Text));
        EXPECT_EQ(TryStrToInt(c.Text), c.Expected);
    }
}

TEST(IntConvertTest, StrToIntReturnsTheValueOrThrowsNamingTheText) {
    for (const auto& c : IntCases()) {
        SCOPED_TRACE(testing::PrintToString(c.Text));
        if (c.Expected) {
            EXPECT_EQ(StrToInt(c.Text), *c.Expected);
            continue;
        }
        // The exception is caught by hand because its message is checked too. Where the text has
        // no NUL, find gives npos and substr keeps the whole text.
        try {
            StrToInt(c.Text);
            ADD_FAILURE() << "no ConvertError";
        } catch (const ConvertError& e) {
            // Only what comes before a NUL is the text.
            const std::string text = c.Text.substr(0, c.Text.find('\0'));
            EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid integer value");
        }
    }
}

// INT64_MIN has no positive counterpart in 64 bits, so code that negates first and then writes the
// digits would overflow on it.
TEST(IntConvertTest, IntToStrGivesPlainDecimal) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0"},
        {7, "7"},
        {-1, "-1"},
        {2147483647, "2147483647"},
        {INT32_MIN, "-2147483648"},
        {1234567890123LL, "1234567890123"},
        {INT64_MIN, "-9223372036854775808"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(IntToStr(value), text);
    }
}

}  // namespace
}  // namespace tallyhawk
