#pragma once
// players.log texts made at random for the history's tests: several servers polled in turns,
// joins, leaves, `seen` runs after gaps and without, actions, flapping and dropped lines, stray
// lines, CR LF ends, names with accents, escapes (hand-made \xNN ones too) and cut marks,
// addresses listed, bare or odd, and now and then a burst of joins that nobody leaves.
#include <cstddef>
#include <string>

namespace tallyhawk {

struct RandomLogShape {
    std::size_t Lines = 2000;
    std::size_t Names = 40;  // distinct names drawn from
    bool NewNames = false;   // every join a name not seen before
    unsigned Hosts = 30;     // distinct addresses drawn from, without new names
    bool Bursts = true;      // now and then more joins than a server keeps open
};

std::string RandomPlayersLog(unsigned seed, const RandomLogShape& shape);

}  // namespace tallyhawk
