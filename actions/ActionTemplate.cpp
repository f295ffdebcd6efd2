/*
 * Turns the admin's command template into a command by cutting it into literal text and
 * placeholders and putting a checked value in place of each placeholder. Parse does the cutting
 * for TemplateError, Uses and FillTemplate alike, so they agree on what a template means. Its
 * pieces are views into the caller's text, which must outlive them. Values go in after the
 * cutting, so braces in a player's name or a reason stay plain text.
 */
#include "actions/ActionTemplate.h"

#include <array>
#include <vector>

#include "model/IntConvert.h"

namespace tallyhawk {

namespace {

// A placeholder's spelling between the braces. It is compared exactly, so {Number} and { number }
// are both unknown.
struct Name {
    std::string_view Text;
    Placeholder Which;
};

// A new placeholder needs an entry here, a case in Value and a mention in Parse's error text.
constexpr std::array<Name, 5> kNames = {{{"number", Placeholder::Number},
                                         {"name", Placeholder::Name},
                                         {"ip", Placeholder::Ip},
                                         {"reason", Placeholder::Reason},
                                         {"minutes", Placeholder::Minutes}}};

// A template as literal text and placeholders, in order.
struct Piece {
    // Counts only while Which is empty; a placeholder's piece has no literal text.
    std::string_view Literal;
    std::optional<Placeholder> Which;
};

// With Error set, Pieces holds just what came before the fault, so Error must be looked at before
// the pieces are used as a whole template.
struct Parsed {
    std::vector<Piece> Pieces;
    std::string Error;
};

std::optional<Placeholder> Lookup(std::string_view name) {
    for (const Name& known : kNames) {
        if (known.Text == name) {
            return known.Which;
        }
    }
    return std::nullopt;
}

// Goes from brace to brace: "sv ban {ip} {minutes}" becomes "sv ban ", Ip, " " and Minutes. The
// end of the text may follow a placeholder directly, and then no last literal is added.
Parsed Parse(std::string_view text) {
    Parsed parsed;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find_first_of("{}", at);
        // With no brace left, open is npos and the count is far too large, but substr cuts it to
        // the rest of the text. Two placeholders side by side give an empty literal between them,
        // which adds nothing.
        parsed.Pieces.push_back({text.substr(at, open - at), std::nullopt});
        if (open == std::string_view::npos) {
            break;
        }
        if (text[open] == '}') {
            parsed.Error =
                "a closing brace at character " + IntToStr(int(open) + 1) + " has no opening brace";
            return parsed;
        }
        // Looks for either brace, so that a second "{" ends the search: "{na{me}" is reported as
        // left open at character 1 rather than as an odd name.
        const std::size_t close = text.find_first_of("{}", open + 1);
        if (close == std::string_view::npos || text[close] == '{') {
            parsed.Error = "the brace at character " + IntToStr(int(open) + 1) + " is left open";
            return parsed;
        }
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const std::optional<Placeholder> which = Lookup(name);
        if (!which) {
            // Appended, not "{" + name: GCC 12 warns falsely (-Wrestrict) on the inlined insert.
            parsed.Error = std::string("{").append(name).append(
                "} is not a placeholder; use {number}, {name}, {ip}, {reason} or {minutes}");
            return parsed;
        }
        parsed.Pieces.push_back({{}, which});
        at = close + 1;
    }
    return parsed;
}

// Why text cannot go inside a console command, or nothing.
std::optional<std::string> BreaksFraming(const std::string& text) {
    for (const char c : text) {
        if (c == '"') {
            return "holds a double quote";
        }
        if (c == '\\') {
            return "holds a backslash";
        }
        // Without the cast, code-page bytes above 127 would be negative where char is signed, and
        // accented letters would be refused as control characters.
        if (static_cast<unsigned char>(c) < 32) {
            return "holds a control character";
        }
    }
    return std::nullopt;
}

// The text for one placeholder, or the refusal.
FilledCommand Value(Placeholder which, const ActionTarget& target, const ActionInputs& inputs) {
    switch (which) {
        case Placeholder::Number:
            if (target.Number.empty()) {
                return {{}, "The player's number is not known."};
            }
            return {target.Number, {}};
        case Placeholder::Name:
            if (const auto why = BreaksFraming(target.Name)) {
                return {{}, "The player's name " + *why + ", which would break the command."};
            }
            return {target.Name, {}};
        case Placeholder::Ip:
            if (target.Ip.empty()) {
                return {{}, "No address is known for this player (log in to list addresses)."};
            }
            return {target.Ip, {}};
        case Placeholder::Reason:
            if (const auto why = BreaksFraming(inputs.Reason)) {
                return {{}, "The reason " + *why + ", which would break the command."};
            }
            return {inputs.Reason, {}};
        case Placeholder::Minutes:
            // Reached only when the template uses {minutes}, so other actions may leave the
            // minutes out. Both 1 and kMostMinutes are allowed.
            if (!inputs.Minutes || *inputs.Minutes < 1 || *inputs.Minutes > kMostMinutes) {
                return {
                    {},
                    "The minutes must be a whole number from 1 to " + IntToStr(kMostMinutes) + "."};
            }
            return {IntToStr(*inputs.Minutes), {}};
    }
    return {};
}

}  // namespace

std::optional<std::string> TemplateError(std::string_view text) {
    Parsed parsed = Parse(text);
    // Parse finds no fault in an empty text or one of blanks only, so that case is caught here.
    if (parsed.Error.empty() && text.find_first_not_of(' ') == std::string_view::npos) {
        parsed.Error = "the command is empty";
    }
    if (parsed.Error.empty()) {
        return std::nullopt;
    }
    return parsed.Error;
}

bool Uses(std::string_view text, Placeholder placeholder) {
    for (const Piece& piece : Parse(text).Pieces) {
        // A literal piece has an empty Which, and an empty optional never equals a placeholder.
        if (piece.Which == placeholder) {
            return true;
        }
    }
    return false;
}

FilledCommand FillTemplate(std::string_view text, const ActionTarget& target,
                           const ActionInputs& inputs) {
    const Parsed parsed = Parse(text);
    if (!parsed.Error.empty()) {
        return {{}, "The command cannot be used: " + parsed.Error + "."};
    }
    FilledCommand filled;
    for (const Piece& piece : parsed.Pieces) {
        if (!piece.Which) {
            filled.Command += piece.Literal;
            continue;
        }
        const FilledCommand value = Value(*piece.Which, target, inputs);
        // The first refusal ends the filling. Value's result is returned instead of filled, so a
        // half-made command never gets out.
        if (!value.Refusal.empty()) {
            return value;
        }
        filled.Command += value.Command;
    }
    return filled;
}

}  // namespace tallyhawk
