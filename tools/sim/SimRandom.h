#pragma once
// Seeded randomness that gives the same sequence on every platform: the standard distributions
// may differ between libraries, so ranges are cut from the raw generator output instead.
#include <cstdint>
#include <random>

namespace tallyhawk::sim {

class SimRandom {
  public:
    explicit SimRandom(std::uint32_t seed) : engine_(seed) {}

    // 0 .. n - 1; 0 when n <= 0.
    int Below(int n) {
        if (n <= 0) {
            return 0;
        }
        return static_cast<int>(engine_() % static_cast<std::uint32_t>(n));
    }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool OneIn(int n) { return Below(n) == 0; }

  private:
    std::mt19937 engine_;
};

}  // namespace tallyhawk::sim
