#pragma once
// Poses: the local transform values a controller wants for each object it animates. A channel
// left empty is not animated, so the object keeps whatever else gives it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/anim/controller_asset.h"
#include "engine/core/math.h"

namespace engine {

struct LocalPose {
    Vec3 position{0.0F};
    Quat rotation{1.0F, 0.0F, 0.0F, 0.0F};
    Vec3 scale{1.0F};
};

struct PoseChannels {
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
    bool any() const { return position || rotation || scale; }
};

// One entry per animated path (see PathTable).
using Pose = std::vector<PoseChannels>;

// Every child path a controller's clips animate, numbered once per controller.
class PathTable {
  public:
    explicit PathTable(const ControllerAsset* asset = nullptr);
    size_t size() const { return paths_.size(); }
    const std::string& path(size_t index) const { return paths_[index]; }
    int indexOf(std::string_view path) const;

  private:
    std::vector<std::string> paths_;
};

// The pose of `clip` at `time`. Relative tracks add to `anchors`, the pose each path had when
// its controller came live.
void samplePose(const AnimationClip& clip, float time, const PathTable& paths,
                const std::vector<LocalPose>& anchors, Pose& out);

// Moves from `from` toward `to` by `t` (0..1); a channel only one side animates blends with the
// object's rest value on the other side.
Pose blendPoses(const Pose& from, const Pose& to, float t, const std::vector<LocalPose>& rest);

// Lays `layer` over `base` with `weight`: a channel the layer animates moves from the base value
// (or the rest value where the base leaves it empty) toward the layer's value.
void layerOver(Pose& base, const Pose& layer, float weight, const std::vector<LocalPose>& rest);

}  // namespace engine
