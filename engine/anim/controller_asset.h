#pragma once
// An animation controller asset: parameters, layers of states and the transitions between
// them. Loaded from assets/anim/NAME.json; see parseController for the format.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/clip.h"
#include "engine/core/value.h"

namespace engine {

enum class ParamType { Bool, Int, Float, Trigger };

struct ParamDecl {
    std::string name;
    ParamType type = ParamType::Bool;
    Value initial;  // bool, int or float (triggers: false)
};

enum class CompareOp { Equal, NotEqual, Greater, Less, IsSet };

struct Condition {
    std::string param;
    CompareOp op = CompareOp::IsSet;
    Value value;
};

struct Transition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<Condition> conditions;
    float blend = 0.0F;             // seconds
    std::optional<float> exitTime;  // passes of the source state's clip (1 = one full pass)
};

struct AnimState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // empty states hold no clip
    float speed = 1.0F;
    bool loop = true;
};

struct AnimLayer {
    std::string name;
    float weight = 1.0F;
    int entry = 0;
    std::vector<AnimState> states;
    std::vector<Transition> transitions;

    int findState(std::string_view stateName) const;
};

struct ControllerAsset {
    std::string name;
    std::vector<ParamDecl> params;
    std::vector<AnimLayer> layers;

    const ParamDecl* findParam(std::string_view paramName) const;
};

// Finds a clip file by name for states that name their clip instead of writing it inline.
using ClipLookup = std::function<std::shared_ptr<const AnimationClip>(std::string_view)>;

// Reads a controller from JSON; throws std::runtime_error naming what is wrong.
//   { "parameters": [ {"name": "walk", "type": "bool", "default": false},
//                     {"name": "slap", "type": "trigger"} ],
//     "layers": [ { "name": "Base", "weight": 1, "entry": "idle",
//                   "states": [ {"name": "idle", "clip": "hero_idle", "speed": 1, "loop": true},
//                               {"name": "wave", "clip": { ...inline clip... }, "loop": false} ],
//                   "transitions": [
//                     {"from": "idle", "to": "wave", "blend": 0.2,
//                      "conditions": [ {"param": "walk", "op": "==", "value": true} ]},
//                     {"from": "any", "to": "idle", "conditions": [ {"param": "slap"} ]},
//                     {"from": "wave", "to": "idle", "exitTime": 1.0} ] } ] }
ControllerAsset parseController(const nlohmann::json& json, std::string name,
                                const ClipLookup& clips);

}  // namespace engine
