#include "engine/render/model_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/model_world.h"

namespace engine {

namespace {

// How quickly the measured speed follows the real one: about a tenth of a second.
constexpr float kSpeedSmoothing = 10.0F;
// A step longer than this is a teleport (a respawn, a cut), not a run.
constexpr float kTeleportSpeed = 30.0F;
// Slower than this the gaits hardly move the legs.
constexpr float kStillSpeed = 0.05F;

// The character's controller: on this object or the nearest above it.
Animator* controllerOf(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (Animator* a = o->find<Animator>()) return a;
    }
    return nullptr;
}

}  // namespace

void ModelRenderer::reflect(ClassBuilder<ModelRenderer>& b) {
    b.property("model", &ModelRenderer::model, &ModelRenderer::setModel);
    b.property("clip", &ModelRenderer::clip, &ModelRenderer::setClip);
}

void ModelRenderer::setModel(std::string name) {
    std::shared_ptr<const ModelAsset> asset;
    if (!name.empty()) {
        if (auto* library = engine().findService<ModelLibrary>()) asset = library->get(name);
    }
    setModelAsset(std::move(asset), std::move(name));
}

void ModelRenderer::setModelAsset(std::shared_ptr<const ModelAsset> asset, std::string name) {
    asset_ = std::move(asset);
    modelName_ = std::move(name);
    restart();
}

void ModelRenderer::restart() {
    mixer_.reset(asset_ ? &asset_->joints : nullptr, asset_ ? &asset_->clips : nullptr);
    joints_.clear();
    jointsStale_ = true;
    havePosition_ = false;
    speed_ = 0.0F;
    still_ = false;
}

void ModelRenderer::advance(float dt) {
    if (!asset_ || dt <= 0.0F) return;
    // Which controller that is changes only with the hierarchy or the components on it.
    if (controllerFoundIn_ != scene().structureVersion()) {
        controller_ = controllerOf(object());
        controllerFoundIn_ = scene().structureVersion();
    }
    // The world matrix first: working it out brings the parents' own up to date, so the
    // position read next finds them fresh.
    const Transform& transform = object().transform();
    const Mat4 world = transform.worldMatrix();
    const Vec3 position = transform.position();
    if (havePosition_) {
        Vec3 step = position - lastPosition_;
        step.y = 0.0F;
        const float measured = glm::length(step) / dt;
        if (measured < kTeleportSpeed) {
            const float k = 1.0F - std::exp(-kSpeedSmoothing * dt);
            speed_ += (measured - speed_) * k;
        }
    }
    lastPosition_ = position;
    havePosition_ = true;

    MotionInput input;
    input.speed = speed_;
    input.forcedClip = clip_;
    size_t states = 0;
    if (const Animator* controller = controller_.get()) {
        if (controller->enabled() && controller->controllerAsset()) {
            // The names copied from another asset may share addresses with this one's.
            const auto& asset = controller->controllerHandle();
            if (statesAsset_.owner_before(asset) || asset.owner_before(statesAsset_)) {
                stateSources_.clear();
                statesAsset_ = asset;
            }
            for (size_t i = controller->layerCount(); i-- > 0;) {
                if (controller->layerWeight(static_cast<int>(i)) <= 0.0F) continue;
                // Copied only when the state changed (the names live in the controller's asset),
                // into names that keep their storage from step to step.
                const std::string& name = controller->currentState(static_cast<int>(i));
                if (states == states_.size()) states_.emplace_back();
                if (states == stateSources_.size()) stateSources_.push_back(nullptr);
                if (stateSources_[states] != &name) {
                    states_[states] = name;
                    stateSources_[states] = &name;
                }
                ++states;
            }
        } else if (controller->controllerAsset()) {
            input.controllerOff = true;
        }
    }
    input.states = std::span<const std::string>(states_.data(), states);
    mixer_.advance(dt, input);
    jointsStale_ = true;
    still_ = world == lastWorld_ && speed_ < kStillSpeed && !mixer_.action();
    lastWorld_ = world;
}

const std::vector<Mat4>& ModelRenderer::jointMatrices() const {
    if (jointsStale_) {
        joints_.clear();
        if (asset_) engine::jointMatrices(asset_->joints, mixer_.pose(), joints_);
        jointsStale_ = false;
    }
    return joints_;
}

void ModelRenderer::wentLive() {
    havePosition_ = false;
    still_ = false;
    if (auto* world = scene().system<ModelWorld>()) world->add(*this);
}

void ModelRenderer::wentDormant() {
    if (auto* world = scene().system<ModelWorld>()) world->remove(*this);
}

}  // namespace engine
