#pragma once
// The animation controller component (kind "animator"): plays a controller asset on its object,
// writing the local transforms of the children its clips animate and calling the operations
// its clip events name on the object's live scripts. Disabled, it holds the last pose and fires
// no events; its parameters stay settable. Setting "controller" swaps the asset and starts it
// from its entry states.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/controller_player.h"
#include "engine/anim/pose.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/type_registry.h"

namespace engine {

class Animator : public Component {
  public:
    static void reflect(ClassBuilder<Animator>& b);

    const std::string& controller() const { return controllerName_; }
    // Loads the named asset from assets/anim/ (an unknown name logs an error and plays nothing).
    void setController(std::string name);
    // Plays an asset that is already loaded.
    void setControllerAsset(std::shared_ptr<const ControllerAsset> asset);
    const ControllerAsset* controllerAsset() const { return player_.asset(); }
    const std::shared_ptr<const ControllerAsset>& controllerHandle() const {
        return player_.assetHandle();
    }

    void setBool(std::string_view name, bool value);
    void setInt(std::string_view name, int value);
    void setFloat(std::string_view name, float value);
    // A trigger stays set until a transition uses it.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool getBool(std::string_view name) const;
    int getInt(std::string_view name) const;
    float getFloat(std::string_view name) const;
    // The parameter's value (bool, int or float); None when it is neither declared nor set.
    Value param(std::string_view name) const { return player_.get(name); }

    // Layer weights run from 0 (no effect) to 1; an index the controller lacks is a SceneError.
    void setLayerWeight(int layer, float weight) { player_.setLayerWeight(layer, weight); }
    float layerWeight(int layer) const { return player_.layerWeight(layer); }
    size_t layerCount() const { return player_.layerCount(); }
    // Name of the layer's current state ("" without a controller or such a layer); it holds
    // until the controller is swapped.
    const std::string& currentState(int layer = 0) const;

    // One step of `dt` seconds of game time (the animation system calls it while live).
    void advance(float dt);

  protected:
    void wentLive() override;
    void wentDormant() override;
    void detached() override;

  private:
    struct Binding {
        ObjectRef object;
    };

    std::string currentStateOfBase() const;
    static float toFloatOr0(const Value& v);
    void setParam(std::string_view name, const Value& value, ParamType type);
    void bind();
    void captureAnchors();
    void applyPose();
    void fireEvents(const std::vector<const ClipEvent*>& events);

    std::string controllerName_;
    ControllerPlayer player_;
    PathTable paths_;
    std::vector<Binding> bindings_;
    std::vector<LocalPose> rests_;  // each object's own pose, where no layer animates a channel
    std::vector<LocalPose> anchors_;
    // Rest poses outlive swaps: a swapped-in asset starts from the objects' own poses, not from
    // wherever the previous asset left them.
    std::map<std::string, LocalPose, std::less<>> restByPath_;
    // The pose being put together, kept between steps so that a step allocates nothing.
    Pose result_, layerPose_;
    std::vector<const ClipEvent*> fired_;
    bool bindPending_ = true;
    bool anchorsPending_ = true;
    unsigned generation_ = 0;  // bumped on every swap, so events of the old asset stop
    std::set<std::string, std::less<>> warned_;
    bool registered_ = false;
};

}  // namespace engine
