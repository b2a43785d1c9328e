#include "engine/anim/controller_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_error.h"

namespace engine {

namespace {

// A single frame never replays a looping clip more often than this (a stall or a huge step).
constexpr int kMaxPassesPerStep = 64;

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

void eventsIn(const AnimationClip& clip, double from, double to, bool includeEnd,
              std::vector<const ClipEvent*>& fired) {
    for (const auto& e : clip.events) {
        const double t = e.time;
        if (t >= from && (t < to || (includeEnd && t <= to))) fired.push_back(&e);
    }
}

}  // namespace

void ControllerPlayer::reset(std::shared_ptr<const ControllerAsset> asset) {
    asset_ = std::move(asset);
    params_.clear();
    layers_.clear();
    if (!asset_) return;
    for (const auto& decl : asset_->params)
        params_.push_back({decl.name, decl.type, decl.initial, true});
    for (const auto& l : asset_->layers) {
        LayerPlayback pb;
        pb.state = l.entry;
        pb.weight = l.weight;
        layers_.push_back(std::move(pb));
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

bool ControllerPlayer::set(std::string_view name, const Value& value, ParamType typeIfUnknown) {
    if (ParamSlot* p = find(name)) {
        p->value = coerce(p->type, value);
        return p->declared;
    }
    params_.push_back({std::string(name), typeIfUnknown, coerce(typeIfUnknown, value), false});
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

double ControllerPlayer::normalizedTime(size_t layerIndex) const {
    const LayerPlayback& pb = layers_[layerIndex];
    const AnimState& s = asset_->layers[layerIndex].states[static_cast<size_t>(pb.state)];
    const double length = s.clip ? s.clip->length : 1.0;
    return pb.passes + pb.clipTime / length;
}

bool ControllerPlayer::conditionHolds(const Condition& c) const {
    const ParamSlot* p = find(c.param);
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

bool ControllerPlayer::transitionReady(const Transition& t, size_t layerIndex) const {
    if (t.exitTime && normalizedTime(layerIndex) < *t.exitTime) return false;
    return std::all_of(t.conditions.begin(), t.conditions.end(),
                       [&](const Condition& c) { return conditionHolds(c); });
}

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
    const AnimLayer& layer = asset_->layers[layerIndex];
    LayerPlayback& pb = layers_[layerIndex];
    // Transitions from any state are looked at first; they never re-enter the current state.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Transition& t : layer.transitions) {
            const bool fromAny = t.from < 0;
            if (fromAny != (pass == 0)) continue;
            if (fromAny ? t.to == pb.state : t.from != pb.state) continue;
            if (!transitionReady(t, layerIndex)) continue;
            for (const Condition& c : t.conditions) {
                ParamSlot* p = find(c.param);
                if (p && p->type == ParamType::Trigger) p->value = false;
            }
            enter(pb, t.to, t.blend);
            return;
        }
    }
}

void ControllerPlayer::moveClipTime(size_t layerIndex, float dt,
                                    std::vector<const ClipEvent*>& fired) {
    LayerPlayback& pb = layers_[layerIndex];
    const AnimState& s = asset_->layers[layerIndex].states[static_cast<size_t>(pb.state)];
    pb.blendElapsed += dt;
    const double step = static_cast<double>(dt) * s.speed;
    if (step <= 0.0 || pb.finished) return;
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
        const double whole = std::floor(to / length);
        if (withEvents) {
            eventsIn(clip, from, length, true, fired);
            for (double k = 1.0; k < std::min(whole, static_cast<double>(kMaxPassesPerStep));
                 k += 1.0) {
                eventsIn(clip, 0.0, length, true, fired);
            }
        }
        pb.passes += static_cast<int>(whole);
        to = std::clamp(to - whole * length, 0.0, std::nextafter(length, 0.0));
        from = 0.0;
    }
    if (withEvents) eventsIn(clip, from, to, false, fired);
    pb.clipTime = to;
}

void ControllerPlayer::advance(float dt, std::vector<const ClipEvent*>& fired) {
    if (!asset_) return;
    for (size_t i = 0; i < layers_.size(); ++i) {
        takeTransitions(i);
        moveClipTime(i, dt, fired);
    }
}

}  // namespace engine
