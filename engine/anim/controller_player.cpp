/*
 * Plays a controller asset: on each advance every layer takes at most one transition, then moves
 * its clip time and collects the events it passes. reset copies the parameters, puts the layers in
 * their entry states and has planRoutes work out which transitions to try in each state. A layer
 * that finds no ready transition is skipped until a parameter changes or the next exit time
 * arrives, so code that changes a parameter value must call paramsChanged. Collected events point
 * into the asset's clips and are valid only as long as the asset lives.
 */
#include "engine/anim/controller_player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene_error.h"

namespace engine {

namespace {

// A single frame never replays a looping clip more often than this (a stall or a huge step).
constexpr int kMaxPassesPerStep = 64;
// No exit time to wait for.
constexpr double kNever = std::numeric_limits<double>::infinity();

// Converts a value to the alternative the parameter type stores, so later comparisons see like
// with like. Strings, vectors and None count as 0, any other number than 0 makes a bool true, and
// 2.9 becomes the int 2.
Value coerce(ParamType type, const Value& v) {
    const float number = std::holds_alternative<float>(v)  ? std::get<float>(v)
                         : std::holds_alternative<int>(v)  ? static_cast<float>(std::get<int>(v))
                         : std::holds_alternative<bool>(v) ? (std::get<bool>(v) ? 1.0F : 0.0F)
                                                           : 0.0F;
    switch (type) {
        case ParamType::Bool:
        case ParamType::Trigger:
            return number != 0.0F;
        case ParamType::Int:
            // An int is copied directly because a detour through float loses digits: 16777217
            // would come back as 16777216.
            return std::holds_alternative<int>(v) ? std::get<int>(v) : static_cast<int>(number);
        case ParamType::Float:
            return number;
    }
    return {};
}

float asNumber(const Value& v) {
    if (const float* f = std::get_if<float>(&v)) return *f;
    if (const int* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    if (const bool* b = std::get_if<bool>(&v)) return *b ? 1.0F : 0.0F;
    return 0.0F;
}

// Covers from up to but not including to, unless includeEnd is set. An event lying exactly where
// two steps meet thus fires once, in the later step.
void eventsIn(const AnimationClip& clip, double from, double to, bool includeEnd,
              std::vector<const ClipEvent*>& fired) {
    for (const auto& e : clip.events) {
        const double t = e.time;
        if (t >= from && (t < to || (includeEnd && t <= to))) fired.push_back(&e);
    }
}

}  // namespace

// Also drops parameters that were set without being declared. A null asset leaves no layers, and
// advance then does nothing.
void ControllerPlayer::reset(std::shared_ptr<const ControllerAsset> asset) {
    asset_ = std::move(asset);
    params_.clear();
    layers_.clear();
    paramsChanged();
    if (!asset_) return;
    for (const auto& decl : asset_->params)
        params_.push_back({decl.name, decl.type, decl.initial, true});
    for (const auto& l : asset_->layers) {
        LayerPlayback pb;
        pb.state = l.entry;
        pb.weight = l.weight;
        layers_.push_back(std::move(pb));
    }
    planRoutes();
}

// Routes point at transitions inside the asset, so they must be rebuilt whenever asset_ changes.
// The first pass adds the transitions from any state, the second those with a named source; the
// former are therefore tried first, wherever they stand in the asset. In a layer of three states,
// a transition from any state to state 0 is listed for states 1 and 2.
void ControllerPlayer::planRoutes() {
    routes_.clear();
    conditionSlots_.clear();
    settled_.assign(asset_->layers.size(), Settled{});
    auto slotOf = [&](const std::string& name) {
        // Declared parameters come first in params_, in the asset's order.
        for (size_t i = 0; i < asset_->params.size(); ++i) {
            if (asset_->params[i].name == name) return static_cast<int>(i);
        }
        return -1;
    };
    for (const AnimLayer& layer : asset_->layers) {
        LayerRoutes& routes = routes_.emplace_back(layer.states.size());
        for (int pass = 0; pass < 2; ++pass) {
            for (const Transition& t : layer.transitions) {
                const bool fromAny = t.from < 0;
                if (fromAny != (pass == 0)) continue;
                // A transition's condition slots lie next to each other from here, and the routes
                // of different states share them. If the first transition has two conditions, the
                // second one starts at slot 2.
                const size_t firstSlot = conditionSlots_.size();
                for (const Condition& c : t.conditions) conditionSlots_.push_back(slotOf(c.param));
                for (size_t state = 0; state < routes.size(); ++state) {
                    const int s = static_cast<int>(state);
                    // Transitions from any state never re-enter the current state.
                    if (fromAny ? t.to != s : t.from == s) routes[state].push_back({&t, firstSlot});
                }
            }
        }
    }
}

ParamSlot* ControllerPlayer::find(std::string_view name) {
    for (auto& p : params_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

const ParamSlot* ControllerPlayer::find(std::string_view name) const {
    return const_cast<ControllerPlayer*>(this)->find(name);
}

// Returns whether the asset declares the parameter. An unknown name is appended, which leaves the
// slot numbers of the declared ones unchanged, and it keeps the type of its first set.
bool ControllerPlayer::set(std::string_view name, const Value& value, ParamType typeIfUnknown) {
    if (ParamSlot* p = find(name)) {
        Value now = coerce(p->type, value);
        // Setting the same value again changes nothing, so a script may do it every frame without
        // making settled layers check their transitions again.
        if (now != p->value) paramsChanged();
        p->value = std::move(now);
        return p->declared;
    }
    params_.push_back({std::string(name), typeIfUnknown, coerce(typeIfUnknown, value), false});
    paramsChanged();
    return false;
}

Value ControllerPlayer::get(std::string_view name) const {
    const ParamSlot* p = find(name);
    return p ? p->value : Value{};
}

void ControllerPlayer::setLayerWeight(int index, float weight) {
    if (index < 0 || static_cast<size_t>(index) >= layers_.size()) {
        throw SceneError("no animation layer " + std::to_string(index) + " (the controller has " +
                         std::to_string(layers_.size()) + ")");
    }
    layers_[static_cast<size_t>(index)].weight = std::clamp(weight, 0.0F, 1.0F);
}

float ControllerPlayer::layerWeight(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= layers_.size()) {
        throw SceneError("no animation layer " + std::to_string(index));
    }
    return layers_[static_cast<size_t>(index)].weight;
}

const std::string& ControllerPlayer::stateName(size_t layerIndex) const {
    static const std::string none;
    if (!asset_ || layerIndex >= layers_.size()) return none;
    return asset_->layers[layerIndex].states[static_cast<size_t>(layers_[layerIndex].state)].name;
}

// Passes completed plus the fraction of the current one: 3 passes and 0.5 s into a 2 s clip give
// 3.25. A state without a clip counts as 1 s long, so its exit time is in seconds scaled by the
// state's speed.
double ControllerPlayer::normalizedTime(size_t layerIndex) const {
    const LayerPlayback& pb = layers_[layerIndex];
    const AnimState& s = asset_->layers[layerIndex].states[static_cast<size_t>(pb.state)];
    const double length = s.clip ? s.clip->length : 1.0;
    return pb.passes + pb.clipTime / length;
}

// A negative slot means the asset does not declare the parameter, so it is searched for by name.
ParamSlot* ControllerPlayer::paramOf(const Condition& c, int slot) {
    return slot >= 0 ? &params_[static_cast<size_t>(slot)] : find(c.param);
}

const ParamSlot* ControllerPlayer::paramOf(const Condition& c, int slot) const {
    return const_cast<ControllerPlayer*>(this)->paramOf(c, slot);
}

bool ControllerPlayer::conditionHolds(const Condition& c, int slot) const {
    const ParamSlot* p = paramOf(c, slot);
    if (!p) return false;
    const float have = asNumber(p->value);
    const float want = asNumber(c.value);
    switch (c.op) {
        case CompareOp::IsSet:
            return have != 0.0F;
        case CompareOp::Equal:
            return have == want;
        case CompareOp::NotEqual:
            return have != want;
        case CompareOp::Greater:
            return have > want;
        case CompareOp::Less:
            return have < want;
    }
    return false;
}

bool ControllerPlayer::transitionReady(const Route& r, size_t layerIndex) const {
    const Transition& t = *r.transition;
    if (t.exitTime && normalizedTime(layerIndex) < *t.exitTime) return false;
    for (size_t i = 0; i < t.conditions.size(); ++i) {
        if (!conditionHolds(t.conditions[i], conditionSlots_[r.firstSlot + i])) return false;
    }
    return true;
}

// Leaving finished set would make moveClipTime return early and freeze the new state. A negative
// blend time counts as 0.
void ControllerPlayer::enter(LayerPlayback& pb, int state, float blend) {
    pb.blendFrom = pb.lastPose;
    pb.blendElapsed = 0.0F;
    pb.blendDuration = std::max(blend, 0.0F);
    pb.state = state;
    pb.clipTime = 0.0;
    pb.passes = 0;
    pb.finished = false;
}

void ControllerPlayer::takeTransitions(size_t layerIndex) {
    LayerPlayback& pb = layers_[layerIndex];
    const LayerRoutes& routes = routes_[layerIndex];
    if (pb.state < 0 || static_cast<size_t>(pb.state) >= routes.size()) return;
    const auto state = static_cast<size_t>(pb.state);
    Settled& settled = settled_[layerIndex];
    // Conditions depend only on parameters and exit times only on the clip position, so with the
    // same state, the same parameters and no new exit time reached, the answer is still that
    // nothing is ready.
    if (settled.state == pb.state && settled.params == paramsVersion_ &&
        (settled.until == kNever || normalizedTime(layerIndex) < settled.until))
        return;
    for (const Route& r : routes[state]) {
        if (!transitionReady(r, layerIndex)) continue;
        const Transition& t = *r.transition;
        // Only the transition being taken uses up its triggers; one that fails another condition
        // leaves them set. Layers run in index order, so a trigger used by layer 0 is already
        // cleared when layer 1 looks at it in the same step.
        for (size_t i = 0; i < t.conditions.size(); ++i) {
            ParamSlot* p = paramOf(t.conditions[i], conditionSlots_[r.firstSlot + i]);
            if (p && p->type == ParamType::Trigger && p->value != Value(false)) {
                p->value = false;
                paramsChanged();
            }
        }
        enter(pb, t.to, t.blend);
        return;
    }
    settled = {pb.state, paramsVersion_, nextExitTime(layerIndex, normalizedTime(layerIndex))};
}

// Exit times already passed are left out, since only a parameter change can make those transitions
// ready. With exits at 0.5, 1 and 2 and now at 0.7, the result is 1.
double ControllerPlayer::nextExitTime(size_t layerIndex, double now) const {
    double next = kNever;
    for (const Route& r : routes_[layerIndex][static_cast<size_t>(layers_[layerIndex].state)]) {
        const std::optional<float>& exit = r.transition->exitTime;
        if (exit && *exit > now) next = std::min(next, static_cast<double>(*exit));
    }
    return next;
}

void ControllerPlayer::moveClipTime(size_t layerIndex, float dt,
                                    std::vector<const ClipEvent*>& fired) {
    LayerPlayback& pb = layers_[layerIndex];
    const AnimState& s = asset_->layers[layerIndex].states[static_cast<size_t>(pb.state)];
    // Counts unscaled time and comes before the early return, so a blend also completes into a
    // finished state or one with speed 0.
    pb.blendElapsed += dt;
    const double step = static_cast<double>(dt) * s.speed;
    if (step <= 0.0 || pb.finished) return;
    // A layer of weight 0 keeps its time running but fires no events.
    const bool withEvents = pb.weight > 0.0F;
    if (!s.clip) {
        pb.clipTime += step;
        return;
    }
    const AnimationClip& clip = *s.clip;
    const double length = clip.length;
    double from = pb.clipTime;
    double to = from + step;
    if (!s.loop) {
        if (to >= length) {
            // The end is included because no later step would cover it; finished then stops the
            // event there from firing again.
            if (withEvents) eventsIn(clip, from, length, true, fired);
            pb.clipTime = length;
            pb.finished = true;
        } else {
            if (withEvents) eventsIn(clip, from, to, false, fired);
            pb.clipTime = to;
        }
        return;
    }
    if (to >= length) {
        // With a length of 1, a position of 0.8 and a step of 1.5, to is 2.3 and whole is 2:
        // events fire from 0.8 to 1, over one full pass, then from 0 to 0.3. The cap limits only
        // the replayed events; passes still counts every whole pass.
        const double whole = std::floor(to / length);
        if (withEvents) {
            eventsIn(clip, from, length, true, fired);
            for (double k = 1.0; k < std::min(whole, static_cast<double>(kMaxPassesPerStep));
                 k += 1.0) {
                eventsIn(clip, 0.0, length, true, fired);
            }
        }
        pb.passes += static_cast<int>(whole);
        // Rounding could put the remainder just below 0 or at the length itself; the clamp keeps a
        // looping position inside the clip.
        to = std::clamp(to - whole * length, 0.0, std::nextafter(length, 0.0));
        from = 0.0;
    }
    if (withEvents) eventsIn(clip, from, to, false, fired);
    pb.clipTime = to;
}

// Transitions come first, so a newly entered state already receives this step's dt, while an exit
// time reached during the step is acted on in the next. Events are appended to fired, which is not
// cleared here.
void ControllerPlayer::advance(float dt, std::vector<const ClipEvent*>& fired) {
    if (!asset_) return;
    for (size_t i = 0; i < layers_.size(); ++i) {
        takeTransitions(i);
        moveClipTime(i, dt, fired);
    }
}

}  // namespace engine
