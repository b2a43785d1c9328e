#pragma once
// What a class needs of the scene around each object that carries it. A class declares its
// needs in its reflect function, next to its fields, and the scene checker reports every unmet
// one before anything runs:
//
//   b.needs().component("audio");                           its own audio source
//   b.needs().child(1).component("renderer");               child 1, with a renderer on it
//   b.needs().field("Dogs").entries(2).component("DogAI");  on every object the field holds
//   b.needs().field("helpText").exists();                   the field is set
//   b.needs().tagged("Player").component("SlapController"); on the first object with the tag
//   b.needs().animator().parameter("run").layer(7).event("EnableThrowAbleGun");
//   b.needs().asset("clip", AssetKind::Sound);              a string field names an asset
//   b.needs().when("mission", {7}).field("interactAbleFamerHouse").children(1);
//
// Components are named by class or by kind, as SceneObject::findByClassOrKind finds them. A
// condition is a label and a set of values that the game gives meaning to; the checker checks a
// conditional need all the same and names the condition in its report.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/asset_kind.h"

namespace engine {

struct NeedCondition {
    std::string label;  // empty: always
    std::vector<int> values;
};

// Where a need points, starting from the object that carries the class: the object itself, each
// object a reference field holds, or the first object with a tag; then down by child index.
struct NeedPlace {
    enum class From { Self, Field, Tag };
    From from = From::Self;
    std::string name;  // the field or the tag
    std::vector<std::size_t> children;
};

enum class NeedKind {
    Object,         // the place itself: the field holds an object, the child or tag exists
    Component,      // name: class or kind
    Children,       // count: at least that many children
    Entries,        // count: the list field (of objects or values) holds at least that many
    Animator,       // an animation controller component playing a controller asset
    AnimParameter,  // name: a parameter of that controller
    AnimState,      // name: a state in one of its layers
    AnimEvent,      // name: the operation one of its clips' events calls
    AnimLayer,      // count: the layer index the script addresses
    Asset,          // name: a string field (or list) of the class itself naming assets of `asset`
};

struct SceneNeed {
    NeedKind kind = NeedKind::Component;
    NeedPlace place;
    std::string name;
    std::size_t count = 0;
    AssetKind asset = AssetKind::Material;
    NeedCondition condition;
};

class AnimatorNeeds;

// Adds needs to a class's list. Place calls (when, field, tagged, child) set where the next
// requirements point; each requirement call adds one need there. A builder that is wrong in
// itself (an asset need away from the class's own object, entries of no field) throws
// std::logic_error when the class registers.
class NeedBuilder {
  public:
    explicit NeedBuilder(std::vector<SceneNeed>& needs) : needs_(&needs) {}

    NeedBuilder& when(std::string label, std::vector<int> values);
    NeedBuilder& field(std::string name);
    NeedBuilder& tagged(std::string tag);
    NeedBuilder& child(std::size_t index);

    NeedBuilder& exists();
    NeedBuilder& component(std::string name);
    NeedBuilder& children(std::size_t count);
    NeedBuilder& entries(std::size_t count);
    AnimatorNeeds animator();
    NeedBuilder& asset(std::string field, AssetKind kind);

  private:
    friend class AnimatorNeeds;
    void add(NeedKind kind, std::string name = {}, std::size_t count = 0,
             AssetKind asset = AssetKind::Material);

    std::vector<SceneNeed>* needs_;
    NeedPlace place_;
    NeedCondition condition_;
};

// The animation controller at a place: what its controller asset must hold.
class AnimatorNeeds {
  public:
    explicit AnimatorNeeds(NeedBuilder at) : at_(std::move(at)) {}

    AnimatorNeeds& parameter(std::string name);
    AnimatorNeeds& state(std::string name);
    AnimatorNeeds& event(std::string op);
    AnimatorNeeds& layer(std::size_t index);

  private:
    NeedBuilder at_;
};

}  // namespace engine
