/*
 * Turns the argument list into SimOptions, strictly as pairs of name and value. ParseSimArgs
 * rejects unknown names first, reads a roster file itself and leaves the other options to Apply,
 * which stores a value or reports it as unacceptable. The first failure ends the parse with error
 * set. Help is a separate question, to be asked through AsksForHelp beforehand, because --help is
 * no known name here.
 */
#include "SimArgs.h"

#include <charconv>
#include <cstdint>

#include "RosterFile.h"

namespace tallyhawk::sim {

namespace {

std::optional<long long> ParseNumber(const std::string& text, long long low, long long high) {
    long long value = 0;
    const auto* end = text.data() + text.size();
    const auto [at, code] = std::from_chars(text.data(), end, value);
    // The whole text must be a number, so "80x" and "" are refused, as is a value that overflows
    // long long.
    if (text.empty() || code != std::errc() || at != end || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Stores the value of one option; false when the value is not acceptable.
bool Apply(const std::string& name, const std::string& value, SimOptions& options) {
    if (name == "--host") {
        options.Host = value;
        return !value.empty();
    }
    if (name == "--log") {
        options.LogFile = value;
        return !value.empty();
    }
    if (name == "--password") {
        options.Password = value;
        // Any text will do, even an empty one, unlike the host and the log file.
        return true;
    }
    if (name == "--misbehave") {
        // The parser's detailed reason is dropped; the caller reports the bad value in its own
        // words.
        std::string ignored;
        const auto how = ParseMisbehaviour(value, ignored);
        options.Misbehave = how.value_or(Misbehaviour{});
        return how.has_value();
    }
    // The last range and the last branch below belong to --churn, with no check of the name. A new
    // numeric option needs its own case in both, or it would set ChurnSeconds.
    const auto limits = name == "--port"      ? std::pair(0LL, 65535LL)
                        : name == "--players" ? std::pair(0LL, 100LL)
                        : name == "--seed"    ? std::pair(0LL, 4294967295LL)
                                              : std::pair(0LL, 86400LL);
    const auto number = ParseNumber(value, limits.first, limits.second);
    if (!number) {
        return false;
    }
    if (name == "--port") {
        options.Port = static_cast<std::uint16_t>(*number);
    } else if (name == "--players") {
        options.Players = static_cast<int>(*number);
    } else if (name == "--seed") {
        options.Seed = static_cast<std::uint32_t>(*number);
    } else {
        options.ChurnSeconds = static_cast<int>(*number);
    }
    return true;
}

// Apply relies on this list having let the name through; a new option must be added here too.
bool Known(const std::string& name) {
    for (const char* known : {"--host", "--port", "--players", "--seed", "--churn", "--log",
                              "--password", "--misbehave", "--roster"}) {
        if (name == known) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Looks at values as well as names, so "--log -h" also asks for help.
bool AsksForHelp(const std::vector<std::string>& args) {
    for (const auto& arg : args) {
        if (arg == "--help" || arg == "-h") {
            return true;
        }
    }
    return false;
}

std::optional<SimOptions> ParseSimArgs(const std::vector<std::string>& args, std::string& error) {
    SimOptions options;
    options.Port = 26001;
    options.ChurnSeconds = 30;
    bool playersGiven = false;
    bool rosterGiven = false;
    // The argument after a name is its value whatever it looks like: "--log --seed 5" logs to a
    // file called "--seed" and then fails on "5". A repeated option overwrites the earlier one.
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string& name = args[i];
        if (!Known(name)) {
            error = "unknown argument: " + name;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        if (name == "--roster") {
            // Sets error itself, with file and line, so the general "bad value" message is not
            // used for a roster.
            auto commands = ReadRosterFile(args[i + 1], error);
            if (!commands) {
                return std::nullopt;
            }
            options.Roster = std::move(*commands);
            rosterGiven = true;
        } else if (!Apply(name, args[i + 1], options)) {
            error = "bad value for " + name + ": " + args[i + 1];
            return std::nullopt;
        }
        playersGiven = playersGiven || name == "--players";
    }
    // Decided after the loop so that the order of --roster and --players does not matter. An
    // explicit --players keeps its number beside a roster.
    if (rosterGiven && !playersGiven) {
        options.Players = 0;
    }
    return options;
}

}  // namespace tallyhawk::sim
