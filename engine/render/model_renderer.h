#pragma once
// Draws a jointed glTF model (kind "model") on its object and moves its joints: by the object's
// ground speed it blends the model's idle, walk and run clips, and it shows the action clip
// that matches the state of the character's animation controller (on this object or the
// nearest one above it) — a hit, a death, the slap — or the knock-down while that controller is
// switched off. A "clip" names one clip to play instead, whatever else holds (a model that
// only ever aims). The controller keeps driving the game's own children and firing its events;
// the model only shows what the controller is doing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/joint_motion.h"
#include "engine/core/component.h"
#include "engine/core/component_ref.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/render/model_asset.h"

namespace engine {

class Animator;
struct ControllerAsset;

class ModelRenderer final : public Component {
  public:
    static void reflect(ClassBuilder<ModelRenderer>& b);

    const std::string& model() const { return modelName_; }
    void setModel(std::string name);
    void setModelAsset(std::shared_ptr<const ModelAsset> asset, std::string name = {});
    const std::shared_ptr<const ModelAsset>& asset() const { return asset_; }

    const std::string& clip() const { return clip_; }
    void setClip(std::string name) { clip_ = std::move(name); }

    // One step of `dt` seconds: measures the speed, reads the controller and poses the joints.
    void advance(float dt);
    // The measured ground speed (m/s), smoothed over a few frames.
    float speed() const { return speed_; }
    const MotionMixer& mixer() const { return mixer_; }
    // Standing still in its idle: it did not move or turn over the last step, walks no faster
    // than a shuffle and shows no action. Its shadow need not be drawn again.
    bool still() const { return still_; }
    // Each joint's transform in the object's space, as of the last advance (the rest pose
    // before it). Worked out when first asked for after a step: a headless run never asks.
    const std::vector<Mat4>& jointMatrices() const;

  private:
    void wentLive() override;
    void wentDormant() override;
    void restart();

    std::string modelName_;
    std::string clip_;
    std::shared_ptr<const ModelAsset> asset_;
    MotionMixer mixer_;
    mutable std::vector<Mat4> joints_;
    mutable bool jointsStale_ = true;
    std::vector<std::string> states_;  // the controller's states, as the mixer reads them
    std::vector<const std::string*> stateSources_;      // where each was copied from
    std::weak_ptr<const ControllerAsset> statesAsset_;  // the asset those belong to
    ComponentRef<Animator> controller_;
    std::uint64_t controllerFoundIn_ = ~std::uint64_t{0};  // the scene's structure version
    Vec3 lastPosition_{0.0F};
    Mat4 lastWorld_{0.0F};
    bool still_ = false;
    bool havePosition_ = false;
    float speed_ = 0.0F;
};

}  // namespace engine
