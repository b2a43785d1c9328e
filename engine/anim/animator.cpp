/*
 * Plays a controller asset on a scene object and its descendants. While the object is live the
 * animation system advances it once a frame: the player moves its states on, the layers' poses are
 * sampled, blended and written to the transforms, and then the clip events go to the object's
 * scripts. Setting a controller only resets the state and marks the binding as pending; the next
 * advance finds the children. The path table, bindings, rest poses and anchors share one index, so
 * they must be rebuilt together.
 */
#include "engine/anim/animator.h"

#include "engine/anim/anim_library.h"
#include "engine/anim/animation_system.h"
#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {

LocalPose localPoseOf(const SceneObject& o) {
    const Transform& t = o.transform();
    return {t.localPosition(), t.localRotation(), t.localScale()};
}

}  // namespace

void Animator::reflect(ClassBuilder<Animator>& b) {
    b.property("controller", &Animator::controller, &Animator::setController);
    b.readOnly("state", &Animator::currentStateOfBase);
    b.needs().asset("controller", AssetKind::Controller);
}

// Base means layer 0; this getter without arguments exists so that the state can be reflected as a
// property.
std::string Animator::currentStateOfBase() const {
    return currentState(0);
}

// An empty name clears the controller. A name that fails to load also leaves no asset, but the
// name is kept and can be read back. It is stored before setControllerAsset runs, because that
// call fills in the asset's name when none is set.
void Animator::setController(std::string name) {
    std::shared_ptr<const ControllerAsset> asset;
    if (!name.empty()) {
        if (auto* library = engine().findService<AnimationLibrary>()) {
            asset = library->controller(name);
        } else {
            engine().log().error("animator " + object().path() +
                                 ": no animation library to load \"" + name + "\"");
        }
    }
    controllerName_ = std::move(name);
    setControllerAsset(std::move(asset));
}

void Animator::setControllerAsset(std::shared_ptr<const ControllerAsset> asset) {
    if (asset && controllerName_.empty()) controllerName_ = asset->name;
    player_.reset(std::move(asset));
    // Built from the player's asset, so the player must be reset first. Finding the children is
    // left to the next advance.
    paths_ = PathTable(player_.asset());
    bindings_.clear();
    bindPending_ = true;
    anchorsPending_ = true;
    // Tells a running fireEvents loop that its events belong to a replaced controller, even if the
    // same asset was set again.
    ++generation_;
    warned_.clear();
}

// Warns once per unknown name until the next controller is set, as scripts may set a parameter
// each frame. With no controller the value is dropped silently. The "param:" prefix keeps these
// entries apart from the "event:" ones in the same set.
void Animator::setParam(std::string_view name, const Value& value, ParamType type) {
    if (player_.set(name, value, type) || !player_.asset()) return;
    if (warned_.insert("param:" + std::string(name)).second) {
        engine().log().warning("animator " + object().path() + ": controller \"" + controllerName_ +
                               "\" has no parameter \"" + std::string(name) + "\"");
    }
}

void Animator::setBool(std::string_view name, bool value) {
    setParam(name, value, ParamType::Bool);
}
void Animator::setInt(std::string_view name, int value) {
    setParam(name, value, ParamType::Int);
}
void Animator::setFloat(std::string_view name, float value) {
    setParam(name, value, ParamType::Float);
}
void Animator::setTrigger(std::string_view name) {
    setParam(name, true, ParamType::Trigger);
}
void Animator::resetTrigger(std::string_view name) {
    setParam(name, false, ParamType::Trigger);
}

bool Animator::getBool(std::string_view name) const {
    const Value v = player_.get(name);
    // Any number but zero counts as true, and a missing parameter as false.
    return !v.isNone() && toFloatOr0(v) != 0.0F;
}

int Animator::getInt(std::string_view name) const {
    const Value v = player_.get(name);
    if (const int* i = std::get_if<int>(&v)) return *i;
    // Converts what is not an int: 2.9 becomes 2, true becomes 1, and a missing parameter 0.
    return static_cast<int>(toFloatOr0(v));
}

float Animator::getFloat(std::string_view name) const {
    return toFloatOr0(player_.get(name));
}

float Animator::toFloatOr0(const Value& v) {
    if (const float* f = std::get_if<float>(&v)) return *f;
    if (const int* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    if (const bool* b = std::get_if<bool>(&v)) return *b ? 1.0F : 0.0F;
    return 0.0F;
}

const std::string& Animator::currentState(int layer) const {
    // A negative layer is one the controller lacks, as one past its last is.
    const size_t index = layer < 0 ? player_.layerCount() : static_cast<size_t>(layer);
    return player_.stateName(index);
}

void Animator::wentLive() {
    // The object may have been moved while dormant, so the anchors are taken afresh before the
    // next pose.
    anchorsPending_ = true;
    if (auto* system = scene().system<AnimationSystem>()) {
        system->add(*this);
        registered_ = true;
    }
}

// Does nothing the second time, so detached can call it whether or not the object went dormant
// first. The flag also covers a scene that had no animation system.
void Animator::wentDormant() {
    if (!registered_) return;
    if (auto* system = scene().system<AnimationSystem>()) system->remove(*this);
    registered_ = false;
}

void Animator::detached() {
    wentDormant();
}

void Animator::bind() {
    bindPending_ = false;
    // Sized for all paths up front, so a missing child leaves an empty binding at its index and
    // the others stay in line.
    bindings_.assign(paths_.size(), Binding{});
    rests_.assign(paths_.size(), LocalPose{});
    for (size_t i = 0; i < paths_.size(); ++i) {
        const std::string& path = paths_.path(i);
        SceneObject* target = path.empty() ? &object() : object().findDescendant(path);
        if (!target) {
            engine().log().warning("animator " + object().path() + ": controller \"" +
                                   controllerName_ + "\" animates a missing child \"" + path +
                                   "\"");
            continue;
        }
        bindings_[i].object = target;
        // The rest pose is taken the first time a path is bound and reused for later controllers.
        // By then the transform may hold an animated pose: a door at rest at 0 and swung to 90
        // must still count 0 as its rest.
        auto rest = restByPath_.find(path);
        if (rest == restByPath_.end()) rest = restByPath_.emplace(path, localPoseOf(*target)).first;
        rests_[i] = rest->second;
    }
    anchorsPending_ = true;
}

// Records where the bound objects are now, for the sampling to work from. Unlike the rest poses,
// which are kept per path, anchors are retaken after each bind and each time the object goes live.
void Animator::captureAnchors() {
    anchorsPending_ = false;
    anchors_.assign(bindings_.size(), LocalPose{});
    for (size_t i = 0; i < bindings_.size(); ++i) {
        if (SceneObject* o = bindings_[i].object.get()) anchors_[i] = localPoseOf(*o);
    }
}

void Animator::advance(float dt) {
    if (!player_.asset() || !live()) return;
    // Binding comes first, since it sizes the list that captureAnchors walks and asks for a new
    // capture itself.
    if (bindPending_) bind();
    if (anchorsPending_) captureAnchors();
    fired_.clear();
    player_.advance(dt, fired_);
    // The pose is written before the events go out, so a handler that reads a transform sees this
    // frame's pose.
    applyPose();
    if (fired_.empty()) return;
    // Held so the fired events stay valid even if a handler swaps the asset; a handler may also
    // step another controller, so the events are taken out of the one kept for this.
    const std::shared_ptr<const ControllerAsset> keep = player_.assetHandle();
    const std::vector<const ClipEvent*> events = std::move(fired_);
    fired_.clear();
    fireEvents(events);
}

void Animator::applyPose() {
    // A controller whose clips animate no object only keeps time and fires events.
    if (paths_.size() == 0) return;
    const ControllerAsset& asset = *player_.asset();
    Pose& result = result_;
    Pose& layerPose = layerPose_;
    // Starts with no channel set. What no layer animates stays unset and is left alone in the
    // transform.
    result.assign(paths_.size(), PoseChannels{});
    for (size_t i = 0; i < player_.layerCount(); ++i) {
        LayerPlayback& pb = player_.layer(i);
        const AnimState& state = asset.layers[i].states[static_cast<size_t>(pb.state)];
        if (state.clip) {
            samplePose(*state.clip, static_cast<float>(pb.clipTime), paths_, anchors_, layerPose);
        } else {
            // A state without a clip adds no channels of its own, but still passes through the
            // blend below, so leaving a clip for it can be gradual.
            layerPose.assign(paths_.size(), PoseChannels{});
        }
        // The share of the new state is elapsed over duration: 0.1 s into a 0.4 s blend gives
        // 0.25. The test for a positive duration also rules out dividing by zero, and once the
        // time is up the new pose is used unmixed.
        if (pb.blendDuration > 0.0F && pb.blendElapsed < pb.blendDuration) {
            layerPose =
                blendPoses(pb.blendFrom, layerPose, pb.blendElapsed / pb.blendDuration, rests_);
        }
        // Saved after the blend but before the layer's weight and the other layers come in, so it
        // holds this layer's pose alone.
        pb.lastPose = layerPose;
        // Layers are applied in index order, so a later one goes over the result of those before
        // it.
        layerOver(result, layerPose, pb.weight, rests_);
    }
    for (size_t i = 0; i < result.size(); ++i) {
        SceneObject* o = bindings_[i].object.get();
        // Skips paths whose child was missing at bind, and objects that no layer animated this
        // frame.
        if (!o || !result[i].any()) continue;
        Transform& t = o->transform();
        // Only real changes are written: a move bumps the transform's version, which other
        // modules read as a move made on purpose.
        if (result[i].position && *result[i].position != t.localPosition())
            t.setLocalPosition(*result[i].position);
        if (result[i].rotation && *result[i].rotation != t.localRotation())
            t.setLocalRotation(*result[i].rotation);
        if (result[i].scale && *result[i].scale != t.localScale())
            t.setLocalScale(*result[i].scale);
    }
}

void Animator::fireEvents(const std::vector<const ClipEvent*>& events) {
    // Compared before each event, so once a handler swaps the controller the remaining events are
    // dropped.
    const unsigned generation = generation_;
    for (const ClipEvent* e : events) {
        // A handler may disable this controller, swap its asset or deactivate the object.
        if (!live() || generation != generation_) return;
        Value args[1] = {e->argument};
        // An event without an argument calls the script with an empty list, not with one empty
        // value.
        const OpArgs span = e->argument.isNone() ? OpArgs{} : OpArgs(args, 1);
        // The warning is recorded only when no script took the event, and then once per event name
        // until another controller is set.
        if (sendToScripts(object(), e->op, span) == 0 && warned_.insert("event:" + e->op).second) {
            engine().log().warning("animator " + object().path() +
                                   ": no script on the object takes the animation event \"" +
                                   e->op + "\"");
        }
    }
}

}  // namespace engine
