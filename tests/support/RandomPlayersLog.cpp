/*
 * Writes a players log from a seed: a header, then random steps until enough lines exist. Each
 * step picks one of three servers and one kind of event, and on_ remembers who is on each server
 * so that leaves, actions and seen lines mostly name players who joined. All draws come from one
 * generator, so adding or reordering a draw changes the text that a seed gives from there on.
 */
#include "support/RandomPlayersLog.h"

#include <array>
#include <random>
#include <vector>

namespace tallyhawk {

namespace {

// The doubled backslashes put escapes into the log as text; a real tab would split the name's
// column.
const std::array<const char*, 16> kStems = {
    "Angélica",   "ANGÉLICA",      "Renée",     "[SAS]Renée_1333", "Straße", "Æsir",
    "Tab\\tName", "Back\\\\slash", "\\x41ngel", "Cut\\...",        "Ωmega",  "Ōno",
    "Zoë_12",     "Kite_7",        "Night Owl", "Ren\\xC3\\xA9e"};

struct Poll {
    std::string Stamp;
    std::string Server;
    std::string Target;
};

class Maker {
  public:
    Maker(unsigned seed, const RandomLogShape& shape) : random_(seed), shape_(shape) {
        for (std::size_t i = 0; i < shape.Names; ++i) {
            // The first 16 names are the bare stems; after that the index is added, so name 16 is
            // "Angélica_16".
            names_.push_back(std::string(kStems[i % kStems.size()]) +
                             (i < kStems.size() ? "" : "_" + std::to_string(i)));
        }
    }

    std::string Make() {
        std::string log =
            "time\tserver\thost:port\tevent\tnumber\tname\tteam\taddress\tkills\tdeaths\tonline"
            "\tdetail\n";
        // A step can write several lines or none, so the log may end up longer than Lines. The
        // header is not counted.
        while (lines_ < shape_.Lines) {
            Step(log);
        }
        return log;
    }

  private:
    // n must not be 0, so without new names both Names and Hosts have to be at least 1.
    unsigned Pick(unsigned n) { return static_cast<unsigned>(random_() % n); }

    std::string Stamp() {
        // One step in four keeps the previous time, which gives several lines the same stamp.
        seconds_ += Pick(4) == 0 ? 0 : 1 + Pick(400);
        const long long t = seconds_;
        char text[40];
        // The fields are divided out separately, not by a calendar: 90061 seconds give
        // 2026-01-02T01:01:01+00:00. In a very long log the date can step back, as the day wraps
        // at 28 while the month changes every 2400000 seconds.
        std::snprintf(text, sizeof text, "2026-%02lld-%02lldT%02lld:%02lld:%02lld+0%lld:00",
                      1 + t / 2400000 % 12, 1 + t / 86400 % 28, t / 3600 % 24, t / 60 % 60, t % 60,
                      t / 5000000 % 3);
        return text;
    }

    // A few addresses shared by many, or, with new names, players behind changing addresses
    // that are hardly ever seen twice.
    std::string Host() {
        if (!shape_.NewNames) {
            const unsigned n = Pick(shape_.Hosts);
            // n = 300 gives 192.0.3.44.
            return "192.0." + std::to_string(2 + n / 256) + "." + std::to_string(n % 256);
        }
        const unsigned n = Pick(1U << 17);
        return "198." + std::to_string(18 + (n >> 16)) + "." + std::to_string((n >> 8) & 255) +
               "." + std::to_string(n & 255);
    }

    std::string Address(int number) {
        switch (Pick(6)) {
            case 0:
            case 1:
                return "";
            case 2:
                return "odd " + Host() + " field";
            default:
                return "#" + std::to_string(number) + " " + Host() + ":" +
                       std::to_string(20000 + number);
        }
    }

    std::string Name() {
        if (shape_.NewNames) {
            const std::size_t fresh = fresh_++;
            // The counter makes each name new, and the "~" keeps it apart from the "_" names of
            // the pool.
            return std::string(kStems[fresh % kStems.size()]) + "~" + std::to_string(fresh);
        }
        return names_[Pick(static_cast<unsigned>(names_.size()))];
    }

    void Line(std::string& log, const Poll& poll, const std::string& event, int number,
              const std::string& name, const std::string& address, const std::string& online,
              const std::string& detail = "") {
        // A number below -9 leaves its cell blank, which is how gap lines pass -99. Without a
        // detail the line has eleven columns, with one it has twelve. About one line in 40 ends in
        // CR LF.
        log += poll.Stamp + '\t' + poll.Server + '\t' + poll.Target + '\t' + event + '\t' +
               (number < -9 ? "" : std::to_string(number)) + '\t' + name + '\t' +
               (number % 2 ? "IGI" : "Consp") + '\t' + address + '\t' + std::to_string(Pick(30)) +
               '\t' + std::to_string(Pick(30)) + '\t' + online +
               (detail.empty() ? "" : "\t" + detail) + (Pick(40) == 0 ? "\r\n" : "\n");
        ++lines_;
    }

    void Step(std::string& log) {
        const unsigned target = Pick(3);
        // The server name changes now and then while host:port stays, so one target appears under
        // two names.
        const Poll poll{Stamp(), Pick(8) == 0 ? "Other name" : "Server " + std::to_string(target),
                        "127.0.0.1:2700" + std::to_string(target)};
        std::vector<std::pair<int, std::string>>& on = on_[target];
        const unsigned roll = Pick(100);
        if (roll < 4) {
            Line(log, poll, "gap", -99, "", "", "", "no reply");
            // After a gap nobody counts as present, so no leave follows for those who were on.
            on.clear();
        } else if (roll < 10) {
            // A new stretch: whoever is there is seen, some of them twice.
            for (const auto& [number, name] : on) {
                Line(log, poll, "seen", number, name, Address(number), "");
                if (Pick(10) == 0) {
                    Line(log, poll, "seen", number, name, "", "");
                }
            }
        } else if (roll < 12) {
            Line(log, poll, Pick(2) ? "flapping" : "dropped", static_cast<int>(Pick(20)),
                 std::to_string(Pick(40)), "", "");
        } else if (roll < 13) {
            // The second text looks like a join but has an impossible date and only six columns.
            // Both bypass Line, hence the count by hand.
            log += Pick(2) ? "a stray line\n" : "2026-13-45T99:00:00+01:00\tS\tT\tjoin\t1\tX\n";
            ++lines_;
        } else if (roll < 14 && Pick(40) == 0 && shape_.Bursts) {
            // A burst that nobody leaves: more sessions open than a server keeps.
            for (int i = 0; i < 600; ++i) {
                // These joins are not put into on, so no later step makes them leave. Numbers 0 to
                // 99 are each used six times.
                Line(log, poll, "join", i % 100, Name(), "", "");
            }
        } else if (roll < 18 && !on.empty()) {
            const auto& [number, name] = on[Pick(static_cast<unsigned>(on.size()))];
            // An action carries a bare host without number or port, and the player stays in on.
            Line(log, poll, "action", number, name, Host(), "", "lo kick");
        } else if (roll < 55 || on.empty()) {
            const int number = static_cast<int>(Pick(20));
            const std::string name = Name();
            Line(log, poll, "join", number, name, Address(number), "");
            on.emplace_back(number, name);
        } else {
            const std::size_t which = Pick(static_cast<unsigned>(on.size()));
            // Copied, not referenced, because the erase below destroys the element.
            const auto [number, name] = on[which];
            on.erase(on.begin() + static_cast<std::ptrdiff_t>(which));
            // One leave in ten draws its name afresh, so it may not match the join with that
            // number. A third of the leaves give no online time.
            Line(log, poll, "leave", number, Pick(10) == 0 ? Name() : name, Address(number),
                 Pick(3) == 0 ? ""
                              : "0:0" + std::to_string(Pick(10)) + ":1" + std::to_string(Pick(10)));
        }
    }

    std::mt19937 random_;
    RandomLogShape shape_;
    std::vector<std::string> names_;
    std::array<std::vector<std::pair<int, std::string>>, 3> on_;
    std::size_t lines_ = 0;
    long long seconds_ = 0;
    std::size_t fresh_ = 0;
};

}  // namespace

std::string RandomPlayersLog(unsigned seed, const RandomLogShape& shape) {
    return Maker(seed, shape).Make();
}

}  // namespace tallyhawk
