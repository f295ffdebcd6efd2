// Writes a players.log as years of polling would leave it, for timing the history on it:
//   make-players-log LINES [SEED] [--address-per-line] [--renaming] > players.log
// Several servers polled in turn, a few thousand players (accents, an escaped tab, shared
// addresses), joins, leaves, `gap`s followed by `seen` lines, and `action` lines of the twelfth
// column; about two years in a million lines. Two other shapes: --address-per-line lists a new
// address on every line (players behind changing addresses), --renaming gives every join a name
// never seen before (a server that renames its players), so the names grow with the file.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "history/PlayerHistory.h"

namespace {

using tallyhawk::FormatLogStamp;
using tallyhawk::LogStamp;

constexpr int kServers = 5;
constexpr int kPlayers = 3000;
constexpr int kSlots = 32;
constexpr std::int64_t kStart = 1704067200;  // 2024-01-01T00:00:00Z

constexpr int kRegular = 1333;  // keeps his name in every shape: "[SAS]Renée_1333"

struct Shape {
    bool AddressPerLine = false;
    bool Renaming = false;
};
Shape gShape;
long long gRenamed = 0;

// An address of the benchmarking block 198.18.0.0/15, drawn anew for each line.
std::string AnyAddress(std::mt19937& random) {
    const unsigned n = random() % (1U << 17);
    return "198." + std::to_string(18 + (n >> 16)) + "." + std::to_string((n >> 8) & 255) + "." +
           std::to_string(n & 255);
}

const std::array<const char*, 12> kStems = {"Angélica",  "Renée",   "Shadow", "Müller",
                                            "Night Owl", "Øystein", "Kite",   "Maël",
                                            "Ghost",     "Rusty",   "Merlin", "Pedro (ES)"};
const std::array<const char*, 4> kTags = {"", "[SAS]", "=IGI=", "Tab\\t"};

struct Player {
    std::string Name;     // as the log writes it
    std::string Address;  // bare
};

struct On {
    int Player;
    std::int64_t Since;  // 0: seen, not joined
    int Kills;
    int Deaths;
};

struct Server {
    std::string Name;
    std::string Target;
    std::array<On, kSlots> Slots;
    std::array<bool, kSlots> Used{};
};

std::vector<Player> MakePlayers(std::mt19937& random) {
    std::vector<Player> players;
    for (int i = 0; i < kPlayers; ++i) {
        std::string name = std::string(kTags[i % kTags.size()]) + kStems[i % kStems.size()];
        if (i >= static_cast<int>(kStems.size())) {
            name += '_';  // not "_" + ...: GCC 12's -Wrestrict misreads that inlined insert
            name += std::to_string(i);
        }
        // About two players in three have an address of their own; the rest share.
        const unsigned host = random() % 3 == 0 ? random() % 200 : static_cast<unsigned>(i);
        const std::string address =
            "198.51." + std::to_string(100 + host / 250) + "." + std::to_string(host % 250 + 1);
        players.push_back({name, address});
    }
    return players;
}

class Writer {
  public:
    explicit Writer(long long lines) : left_(lines) {}
    bool Done() const { return left_ <= 0; }

    void Line(std::int64_t time, const Server& server, const char* event, int number,
              const std::string& name, const std::string& address, int kills, int deaths,
              const std::string& online, const char* detail = nullptr) {
        // Winter and summer time, as a machine in Berlin writes it (near enough: by the day of
        // the year, late March to late October).
        const std::int64_t day = (time / 86400 + 1) % 365;  // 0 near the 1st of January
        const int offset = day >= 85 && day < 300 ? 120 : 60;
        std::string line = FormatLogStamp(LogStamp{time, offset}) + '\t' + server.Name + '\t' +
                           server.Target + '\t' + event + '\t';
        if (number >= 0) {
            std::string listing;  // appended, for the same reason as the names' numbers
            if (!address.empty()) {
                listing += '#';
                listing +=
                    std::to_string(number) + " " + address + ":" + std::to_string(20000 + number);
            }
            line += std::to_string(number) + '\t' + name + '\t' + (number % 2 ? "IGI" : "Consp") +
                    '\t' + listing + '\t' + std::to_string(kills) + '\t' + std::to_string(deaths) +
                    '\t' + online;
        } else {
            line += "\t\t\t\t\t\t";
        }
        if (detail != nullptr) {
            line += '\t';
            line += detail;
        }
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
        --left_;
    }

  private:
    long long left_;
};

std::string Duration(std::int64_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

std::string Listed(const Player& p, std::mt19937& random) {
    return gShape.AddressPerLine ? AnyAddress(random) : p.Address;
}

// A join on a free number, else a leave or now and then an action on the player there.
void Change(Server& server, std::vector<Player>& players, std::int64_t now, std::mt19937& random,
            Writer& out) {
    const int slot = static_cast<int>(random() % kSlots);
    On& on = server.Slots[slot];
    if (!server.Used[slot]) {
        on = {static_cast<int>(random() % players.size()), now, 0, 0};
        if (gShape.Renaming && on.Player != kRegular) {
            Player& renamed = players[on.Player];
            renamed.Name = kStems[static_cast<std::size_t>(gRenamed % kStems.size())];
            renamed.Name += '~';
            renamed.Name += std::to_string(gRenamed++);
        }
        const Player& p = players[on.Player];
        out.Line(now, server, "join", slot, p.Name, random() % 2 ? Listed(p, random) : "", 0, 0,
                 "");
        server.Used[slot] = true;
        return;
    }
    const Player& p = players[on.Player];
    if (random() % 100 < 2) {
        out.Line(now, server, "action", slot, p.Name, Listed(p, random), on.Kills, on.Deaths, "",
                 "lo kick ip");
        return;
    }
    on.Kills += static_cast<int>(random() % 20);
    on.Deaths += static_cast<int>(random() % 20);
    out.Line(now, server, "leave", slot, p.Name, Listed(p, random), on.Kills, on.Deaths,
             on.Since != 0 ? Duration(now - on.Since) : "");
    server.Used[slot] = false;
}

}  // namespace

int main(int argc, char* argv[]) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--address-per-line") {
            gShape.AddressPerLine = true;
        } else if (arg == "--renaming") {
            gShape.Renaming = true;
        } else {
            args.push_back(arg);
        }
    }
    if (args.empty()) {
        std::fputs(
            "usage: make-players-log LINES [SEED] [--address-per-line] [--renaming]"
            " > players.log\n",
            stderr);
        return 2;
    }
    const long long lines = std::atoll(args[0].c_str());
    std::mt19937 random(args.size() > 1 ? static_cast<unsigned>(std::atoi(args[1].c_str())) : 1U);
    std::vector<Player> players = MakePlayers(random);
    std::vector<Server> servers;
    for (int i = 0; i < kServers; ++i) {
        servers.push_back({"Server " + std::to_string(i + 1) + " | IGI-2 objective",
                           "192.0.2." + std::to_string(i + 1) + ":26001",
                           {},
                           {}});
    }
    std::fputs(
        "time\tserver\thost:port\tevent\tnumber\tname\tteam\taddress\tkills\tdeaths\tonline"
        "\tdetail\n",
        stdout);
    Writer out(lines - 1);
    std::int64_t now = kStart;
    std::size_t current = 0;
    bool polling = false;
    while (!out.Done()) {
        // One poll with a change or a few: its lines share their time.
        now += 3 * (1 + static_cast<std::int64_t>(random() % 80));
        Server& server = servers[current];
        if (!polling) {
            // Polling (again): everyone there is `seen`; some left meanwhile.
            polling = true;
            for (int n = 0; n < kSlots && !out.Done(); ++n) {
                server.Used[n] = server.Used[n] && random() % 2 == 0;
                if (server.Used[n]) {
                    On& on = server.Slots[n];
                    on.Since = 0;
                    out.Line(now, server, "seen", n, players[on.Player].Name, "", on.Kills,
                             on.Deaths, "");
                }
            }
            continue;
        }
        const unsigned roll = random() % 1000;
        if (roll < 4) {
            // Paused, the server silent, or another server picked.
            out.Line(now, server, "gap", -1, "", "", 0, 0, "");
            polling = false;
            current = roll == 0 ? random() % servers.size() : current;
            continue;
        }
        for (unsigned changes = 1 + random() % 3; changes > 0 && !out.Done(); --changes) {
            Change(server, players, now, random, out);
        }
    }
    return 0;
}
