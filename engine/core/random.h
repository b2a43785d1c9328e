#pragma once
// The one seeded generator every random draw of the game comes from, so a seed replays a run.
#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    void reseed(std::uint64_t seed) { gen_.seed(seed); }

    // Integer in [low, high); `low` when the range is empty.
    int range(int low, int high) {
        if (high <= low) return low;
        return std::uniform_int_distribution<int>(low, high - 1)(gen_);
    }
    // Float in [low, high].
    float range(float low, float high) {
        if (high <= low) return low;
        return std::uniform_real_distribution<float>(low, high)(gen_);
    }
    // Float in [0, 1].
    float value() { return range(0.0F, 1.0F); }

  private:
    std::mt19937_64 gen_;
};

}  // namespace engine
