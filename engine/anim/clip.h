#pragma once
// An animation clip: keyframed child transforms and timed events. Clips are data files under
// assets/anim/clips/ or written inline in a controller; see parseClip for the format.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/core/value.h"

namespace engine {

template <class T>
struct Keyframe {
    float time = 0.0F;
    T value{};
};

// The keys of one transform channel, sorted by time. Sampling holds the first and last values
// outside the keyed range.
template <class T>
struct KeyTrack {
    std::vector<Keyframe<T>> keys;
    bool empty() const { return keys.empty(); }
};

Vec3 sample(const KeyTrack<Vec3>& track, float time);
// Rotations are interpolated along the shorter arc.
Quat sample(const KeyTrack<Quat>& track, float time);

// The animated channels of one object, found by its child path from the controller's object
// ("" is the object itself, "Arm/Hand" a grandchild).
struct ObjectTrack {
    std::string path;
    // Keys are offsets from the pose the object has when its controller comes live (camera
    // flights that start wherever the camera was), instead of absolute local values.
    bool relative = false;
    KeyTrack<Vec3> position;
    KeyTrack<Quat> rotation;
    KeyTrack<Vec3> scale;
};

// At `time` into the clip, call operation `op` (with `argument` when it is not None) on the
// scripts of the controller's object.
struct ClipEvent {
    float time = 0.0F;
    std::string op;
    Value argument;
};

struct AnimationClip {
    std::string name;
    float length = 1.0F;
    std::vector<ObjectTrack> tracks;
    std::vector<ClipEvent> events;  // sorted by time
};

// Reads a clip from its JSON form; throws std::runtime_error naming what is wrong.
//   { "length": 1.0,
//     "tracks": [ { "path": "Hand", "relative": false,
//                   "position": [ {"t": 0, "v": [0, 0, 0]}, {"t": 0.5, "v": [0, 1, 0]} ],
//                   "rotation": [ {"t": 0, "v": [0, 0, 0]} ],      (Euler degrees)
//                   "scale":    [ {"t": 0, "v": [1, 1, 1]} ] } ],
//     "events": [ {"t": 0.1, "op": "OnSlapTrue"}, {"t": 0.9, "op": "Hit", "arg": 3} ] }
AnimationClip parseClip(const nlohmann::json& json, std::string name);

// An event argument from JSON: booleans, integers, decimals, strings and [x, y, z] vectors.
Value valueFromJson(const nlohmann::json& json);

}  // namespace engine
