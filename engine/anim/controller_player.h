#pragma once
// The running state of one controller asset: parameter values, and per layer the current
// state, its clip time and the blend from the pose it left. Advancing it takes transitions,
// moves clip time on and reports the clip events passed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/controller_asset.h"
#include "engine/anim/pose.h"
#include "engine/core/value.h"

namespace engine {

struct ParamSlot {
    std::string name;
    ParamType type = ParamType::Bool;
    Value value;
    bool declared = true;  // false: set by a script but not in the asset
};

struct LayerPlayback {
    int state = 0;
    float weight = 1.0F;
    double clipTime = 0.0;  // seconds into the current pass
    int passes = 0;         // completed passes of a looping clip
    bool finished = false;  // a non-looping clip has reached its end
    float blendElapsed = 0.0F;
    float blendDuration = 0.0F;
    Pose blendFrom;  // the layer's pose when the current transition started
    Pose lastPose;   // the layer's pose as last applied
};

class ControllerPlayer {
  public:
    // Starts `asset` from its entry states with its default parameters (null: nothing plays).
    void reset(std::shared_ptr<const ControllerAsset> asset);
    const ControllerAsset* asset() const { return asset_.get(); }
    const std::shared_ptr<const ControllerAsset>& assetHandle() const { return asset_; }

    // Stores `value` as the parameter's declared type. Returns false when the asset does not
    // declare `name`; the value is kept anyway so that it reads back.
    bool set(std::string_view name, const Value& value, ParamType typeIfUnknown);
    // None for a parameter never declared nor set.
    Value get(std::string_view name) const;
    const std::vector<ParamSlot>& params() const { return params_; }

    size_t layerCount() const { return layers_.size(); }
    LayerPlayback& layer(size_t index) { return layers_[index]; }
    const LayerPlayback& layer(size_t index) const { return layers_[index]; }
    // Throws SceneError for a layer the asset does not have.
    void setLayerWeight(int index, float weight);
    float layerWeight(int index) const;
    const std::string& stateName(size_t layerIndex) const;
    // Passes of the current state's clip played so far (1.5: one and a half).
    double normalizedTime(size_t layerIndex) const;

    // Advances by `dt` seconds: takes at most one transition per layer, moves clip time on and
    // appends the events passed on layers of weight above 0, in layer then time order.
    void advance(float dt, std::vector<const ClipEvent*>& fired);

  private:
    // A transition that may leave a state, with where its conditions' parameters live.
    struct Route {
        const Transition* transition;
        size_t firstSlot;  // into conditionSlots_, one per condition
    };
    // Per layer and state, the transitions to look at: from any state first, then from it.
    using LayerRoutes = std::vector<std::vector<Route>>;
    // A layer whose transitions were all found not to hold, in `state` with the parameters as
    // they were at `params`: until either changes, they still do not, or until the state's
    // clip reaches `until`, the next exit time one of them waits for (in passes of the clip).
    struct Settled {
        int state = -1;
        std::uint64_t params = 0;
        double until = 0.0;
    };

    ParamSlot* find(std::string_view name);
    const ParamSlot* find(std::string_view name) const;
    void planRoutes();
    void paramsChanged() { ++paramsVersion_; }
    // The condition's parameter: its declared slot, or looked up by name for one a script set.
    ParamSlot* paramOf(const Condition& c, int slot);
    const ParamSlot* paramOf(const Condition& c, int slot) const;
    bool conditionHolds(const Condition& c, int slot) const;
    bool transitionReady(const Route& r, size_t layerIndex) const;
    // The first exit time after `now` among the routes out of the layer's current state.
    double nextExitTime(size_t layerIndex, double now) const;
    void takeTransitions(size_t layerIndex);
    void enter(LayerPlayback& pb, int state, float blend);
    void moveClipTime(size_t layerIndex, float dt, std::vector<const ClipEvent*>& fired);

    std::shared_ptr<const ControllerAsset> asset_;
    std::vector<ParamSlot> params_;
    std::vector<LayerPlayback> layers_;
    // Worked out once per asset, so a frame compares no names and skips transitions that
    // cannot apply.
    std::vector<LayerRoutes> routes_;
    std::vector<int> conditionSlots_;  // a declared parameter's slot, or -1
    std::vector<Settled> settled_;     // per layer
    std::uint64_t paramsVersion_ = 1;  // moves on whenever a parameter's value changes
};

}  // namespace engine
