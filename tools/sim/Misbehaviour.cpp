/*
 * Translates between the words for a misbehaviour and its value, and steps through the round of
 * them. One name table serves both directions, so the text DescribeMisbehaviour writes is text
 * ParseMisbehaviour accepts. Parsing splits the text into words, looks up the first as the kind,
 * then checks the number that only late and truncate may carry.
 */
#include "Misbehaviour.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>
#include <vector>

namespace tallyhawk::sim {

namespace {

using Kind = Misbehaviour::Kind;

// A kind missing here could not be parsed, and NameOf would describe it as normal.
constexpr std::array<std::pair<Kind, std::string_view>, 8> kNames = {{
    {Kind::Normal, "normal"},
    {Kind::Silent, "silent"},
    {Kind::Closed, "closed"},
    {Kind::Late, "late"},
    {Kind::Double, "double"},
    {Kind::Oversize, "oversize"},
    {Kind::Truncate, "truncate"},
    {Kind::OtherPort, "other-port"},
}};

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        at = text.find_first_not_of(" \t\r\n", at);
        if (at == std::string_view::npos) {
            return words;
        }
        // The last word may have no blank after it; min then turns npos into the end of the text.
        const std::size_t end = std::min(text.find_first_of(" \t\r\n", at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end;
    }
}

std::optional<long long> Number(std::string_view text, long long low, long long high) {
    long long value = 0;
    const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text, so "80x" fails because end stops at the x. A value too
    // big for long long is reported through code.
    if (code != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

std::optional<Kind> KindNamed(std::string_view name) {
    for (const auto& [kind, known] : kNames) {
        if (known == name) {
            return kind;
        }
    }
    return std::nullopt;
}

std::string_view NameOf(Kind kind) {
    for (const auto& [known, name] : kNames) {
        if (known == kind) {
            return name;
        }
    }
    return "normal";
}

}  // namespace

std::optional<Misbehaviour> ParseMisbehaviour(std::string_view text, std::string& error) {
    const auto words = Words(text);
    const auto kind = words.empty() ? std::nullopt : KindNamed(words[0]);
    if (!kind) {
        error = "unknown misbehaviour: \"" + std::string(text) + "\"";
        return std::nullopt;
    }
    Misbehaviour how{*kind};
    const bool takesNumber = *kind == Kind::Late || *kind == Kind::Truncate;
    // Checked before the number is read, so "silent 5" and "late 800 1" are refused for their
    // length, not their content.
    if (words.size() > (takesNumber ? 2u : 1u)) {
        error = "too many words: \"" + std::string(text) + "\"";
        return std::nullopt;
    }
    if (*kind == Kind::Late) {
        // A bare "late" takes the same path as a bad number: it has no default, unlike truncate.
        const auto ms = words.size() == 2 ? Number(words[1], 1, kMaxLateMs) : std::nullopt;
        if (!ms) {
            error = "late needs milliseconds from 1 to " + std::to_string(kMaxLateMs);
            return std::nullopt;
        }
        how.LateMs = static_cast<int>(*ms);
    }
    if (*kind == Kind::Truncate) {
        // "truncate" alone keeps these 40 bytes, while "truncate 0" is a valid request for none.
        how.Bytes = kDefaultTruncateBytes;
        if (words.size() == 2) {
            const auto bytes = Number(words[1], 0, 65535);
            if (!bytes) {
                error = "truncate takes a byte count from 0 to 65535";
                return std::nullopt;
            }
            how.Bytes = static_cast<std::size_t>(*bytes);
        }
    }
    return how;
}

std::string DescribeMisbehaviour(const Misbehaviour& how) {
    std::string words(NameOf(how.What));
    if (how.What == Kind::Late) {
        words.append(" ").append(std::to_string(how.LateMs));
    } else if (how.What == Kind::Truncate) {
        words.append(" ").append(std::to_string(how.Bytes));
    }
    return words;
}

// Normal enters the round at silent, where other-port closes it. A number set by the user is not
// carried along: "late 5" is followed by double, and the next time round late has kCycleLateMs
// again.
Misbehaviour NextMisbehaviour(const Misbehaviour& how) {
    switch (how.What) {
        case Kind::Normal:
        case Kind::OtherPort:
            return {Kind::Silent};
        case Kind::Silent:
            return {Kind::Closed};
        case Kind::Closed:
            return {Kind::Late, kCycleLateMs};
        case Kind::Late:
            return {Kind::Double};
        case Kind::Double:
            return {Kind::Oversize};
        case Kind::Oversize:
            // The fields are filled by position, so the 0 is LateMs and the default lands in
            // Bytes.
            return {Kind::Truncate, 0, kDefaultTruncateBytes};
        case Kind::Truncate:
            return {Kind::OtherPort};
    }
    return {};
}

}  // namespace tallyhawk::sim
