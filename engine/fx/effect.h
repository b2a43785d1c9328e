#pragma once
// A particle effect's definition, read from assets/effects/<name>.json: how many round points
// it throws out and how they fly, shrink and fade. Every key is optional:
//   { "burst": 24,                       points at once when the effect starts
//     "rate": 0, "duration": 0,          then points per second for that many seconds
//     "lifetime": [0.3, 0.6],            seconds each point lives (a [min, max] range or one
//     number) "speed": [1.5, 3.0],               metres per second at birth "direction": [0, 1, 0],
//     in the emitting object's axes "spread": 60,                      degrees a point may stray
//     from the direction (180: all round) "radius": 0.05,                    born anywhere within
//     this sphere "size": [0.05, 0.1], "endSize": 0.2,   diameter in metres at birth; times endSize
//     at death "gravity": 9.8, "drag": 1.5,       downward pull (m/s²) and slowing (per second)
//     "colour": [1, 1, 1, 1], "endColour": [1, 1, 1, 0],
//     "additive": false }                added light (sparks, flashes) or blended (blood, dust)
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

struct FloatRange {
    float min = 0.0F;
    float max = 0.0F;
};

struct EffectDefinition {
    int burst = 0;
    float rate = 0.0F;
    float duration = 0.0F;
    FloatRange lifetime{0.5F, 0.5F};
    FloatRange speed{1.0F, 1.0F};
    Vec3 direction{0.0F, 1.0F, 0.0F};
    float spread = 180.0F;
    float radius = 0.0F;
    FloatRange size{0.1F, 0.1F};
    float endSize = 1.0F;
    float gravity = 0.0F;
    float drag = 0.0F;
    Colour colour{1.0F};
    Colour endColour{1.0F, 1.0F, 1.0F, 0.0F};
    bool additive = false;
};

// The definition in `json`, or empty with `error` naming the first bad key.
std::optional<EffectDefinition> parseEffect(std::string_view json, std::string& error);

}  // namespace engine
