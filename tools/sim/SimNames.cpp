/*
 * Supplies player names from a fixed pool, kept distinct from those the caller lists as taken.
 * PickName draws among the unused pool names first and starts numbering pool names only when none
 * is left. All chance comes from the caller's SimRandom, so the same seed and the same calls give
 * the same names.
 */
#include "SimNames.h"

#include <algorithm>

namespace tallyhawk::sim {

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// The list is built on the first call and lives until the program ends, so references into it stay
// valid. Its order matters: draws are positions in it, so adding, removing or moving an entry
// changes which names a given seed produces.
const std::vector<std::string>& NamePool() {
    // Adjacent literals keep a hex escape from swallowing the letters after it.
    static const std::vector<std::string> pool = {
        "Ghost Rider",
        "[IGI] Jones",
        "Ren\xE9",
        "Se\xF1or Sniper",
        "Zo\xEB",
        "M\xFCller",
        "Bj\xF6rn",
        "\xC5sa the Quick",
        "K.O. Kid",
        "-=Wolf=-",
        "Mr. Boom!",
        "Jan Kowalski",
        "D'Artagnan",
        "<<Viper>>",
        "Frost_bite",
        "Agent 47",
        "Major Pain",
        "J\xFCrgen",
        "Fran\xE7ois",
        "No\xEBl",
        "Pedro (ES)",
        "Oscar Mike",
        "sn1per",
        "xXx Slayer xXx",
        "Dr. Strange",
        "Hans & Greta",
        "Big Joe",
        "Tiny Tim",
        "Night Owl",
        "Captain Obvious",
        "Eagle Eye",
        "Mad Max",
        "100% Noob",
        "Lucky #7",
        "Rook",
        "Jonesy",
        "Anya",
        "Priboi",
        "Lt. Dan",
        "Sgt. Pepper",
        "St\xE9phane",
        "Ana\xEFs",
        "Jos\xE9 Luis",
        "\xC9lodie",
        "\xD8ystein",
        "S\xF8ren",
        "Gr\xFCn Fuchs",
        "Ma\xEBl",
        "Ang\xE9lica",
        "Camper :)",
        "Ping 999",
        "[CCCP] Ivan",
        "Shadow",
        "Doc \"Holy\" Smoke",
        "Cobra Commander",
        "Red Baron",
        "The Dude",
        "Mom's Spaghetti",
        "{Sky}Walker",
        "Tom|Cat",
        "Bob@Home",
        "Nemo",
        "Kilo-9",
        "Wraith",
        "Echo 6",
        "Papa Bear",
        "Zulu",
        "Hotel Bravo",
        "Vanguard",
        "Lone Wolf",
        "Headhunter",
        "Bulls-eye",
        "Quiet Man",
        "Sleeper",
        "Rusty",
        "Dusty",
        "Mustang",
        "Falcon",
        "Kestrel",
        "Raven",
        "Hawk",
        "Sparrow",
        "Osprey",
        "Condor",
        "Vulture",
        "Kite",
        "Merlin",
        "Andr\xE9"
        "a",
        "Z\xE9"
        "ro Cool",
        "El Ni\xF1o",
        "C\xE9sar",
        "H\xE5kon",
        "Ra\xFAl",
        "I.G.I. Fan",
        "  Spacey  ",
        "?!?",
        "x",
    };
    return pool;
}

std::string PickName(SimRandom& random, const std::vector<std::string>& taken) {
    const auto& pool = NamePool();
    // Collecting the unused names first means a single draw is enough, with no retries however
    // full the roster is.
    std::vector<std::string> free;
    for (const auto& name : pool) {
        if (!Contains(taken, name)) {
            free.push_back(name);
        }
    }
    if (!free.empty()) {
        return free[static_cast<std::size_t>(random.Below(static_cast<int>(free.size())))];
    }
    // Reached in practice, since the pool has fewer names than the 100 players a roster may hold.
    const auto& base = pool[static_cast<std::size_t>(random.Below(static_cast<int>(pool.size())))];
    // Counting starts at 2, as the plain name is the first: with "Rook" and "Rook (2)" taken, the
    // result is "Rook (3)". The loop ends because taken is finite.
    for (int counter = 2;; ++counter) {
        std::string name = base + " (" + std::to_string(counter) + ")";
        if (!Contains(taken, name)) {
            return name;
        }
    }
}

}  // namespace tallyhawk::sim
