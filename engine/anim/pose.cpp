/*
 * Samples clips into poses and combines poses channel by channel. A PathTable gives each animated
 * path an index, and poses, anchors and rest values all use that index, so they have to belong to
 * the same table. samplePose() fills a pose from one clip, blendPoses() crosses between two, and
 * layerOver() stacks one on another. A channel that no side animates stays empty throughout.
 */
#include "engine/anim/pose.h"

#include <algorithm>

namespace engine {

namespace {

// An absent side counts as the rest value: with a empty, rest 2 and b 6, t = 0.25 gives 3.
template <class T, class Mix>
std::optional<T> mixChannel(const std::optional<T>& a, const std::optional<T>& b, const T& rest,
                            float t, Mix mix) {
    if (!a && !b) return std::nullopt;
    return mix(a ? *a : rest, b ? *b : rest, t);
}

Vec3 lerp3(const Vec3& a, const Vec3& b, float t) {
    return glm::mix(a, b, t);
}
Quat slerpQ(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, t);
}

}  // namespace

PathTable::PathTable(const ControllerAsset* asset) {
    if (!asset) return;
    for (const auto& layer : asset->layers) {
        for (const auto& state : layer.states) {
            if (!state.clip) continue;
            for (const auto& track : state.clip->tracks) {
                // A path shared by several clips is numbered once, at its first appearance.
                if (indexOf(track.path) < 0) paths_.push_back(track.path);
            }
        }
    }
}

int PathTable::indexOf(std::string_view path) const {
    auto it = std::find(paths_.begin(), paths_.end(), path);
    return it == paths_.end() ? -1 : static_cast<int>(it - paths_.begin());
}

void samplePose(const AnimationClip& clip, float time, const PathTable& paths,
                const std::vector<LocalPose>& anchors, Pose& out) {
    out.assign(paths.size(), PoseChannels{});
    for (const auto& track : clip.tracks) {
        const int index = paths.indexOf(track.path);
        if (index < 0) continue;
        PoseChannels& ch = out[static_cast<size_t>(index)];
        // anchors needs an entry for each path in the table, at the same index.
        const LocalPose& anchor = anchors[static_cast<size_t>(index)];
        if (!track.position.empty()) {
            const Vec3 v = sample(track.position, time);
            // A relative key is an offset in the anchor's rotated frame: from (1, 0, 0) turned 90
            // degrees about z, a key of (1, 0, 0) lands on (1, 1, 0).
            ch.position = track.relative ? anchor.position + anchor.rotation * v : v;
        }
        if (!track.rotation.empty()) {
            const Quat q = sample(track.rotation, time);
            ch.rotation = track.relative ? anchor.rotation * q : q;
        }
        if (!track.scale.empty()) {
            const Vec3 s = sample(track.scale, time);
            ch.scale = track.relative ? anchor.scale * s : s;
        }
    }
}

Pose blendPoses(const Pose& from, const Pose& to, float t, const std::vector<LocalPose>& rest) {
    t = std::clamp(t, 0.0F, 1.0F);
    Pose out(rest.size());
    for (size_t i = 0; i < rest.size(); ++i) {
        const PoseChannels none;
        const PoseChannels& a = i < from.size() ? from[i] : none;
        const PoseChannels& b = i < to.size() ? to[i] : none;
        out[i].position = mixChannel(a.position, b.position, rest[i].position, t, lerp3);
        out[i].rotation = mixChannel(a.rotation, b.rotation, rest[i].rotation, t, slerpQ);
        out[i].scale = mixChannel(a.scale, b.scale, rest[i].scale, t, lerp3);
    }
    return out;
}

void layerOver(Pose& base, const Pose& layer, float weight, const std::vector<LocalPose>& rest) {
    // Stacked calls each start from the last result, so the order of layers matters; a weight of 0
    // leaves base as it is, not even resized.
    if (weight <= 0.0F) return;
    weight = std::min(weight, 1.0F);
    base.resize(rest.size());
    for (size_t i = 0; i < rest.size() && i < layer.size(); ++i) {
        const PoseChannels& l = layer[i];
        PoseChannels& b = base[i];
        if (l.position)
            b.position = lerp3(b.position.value_or(rest[i].position), *l.position, weight);
        if (l.rotation)
            b.rotation = slerpQ(b.rotation.value_or(rest[i].rotation), *l.rotation, weight);
        if (l.scale) b.scale = lerp3(b.scale.value_or(rest[i].scale), *l.scale, weight);
    }
}

}  // namespace engine
