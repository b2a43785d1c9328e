#pragma once
// The scene's drawable parts, kept as they go live and dormant so the renderer never searches
// the scene: mesh renderers, cameras, lights, ribbons and point sources. Mesh renderers are also
// told apart by how they move: one whose pose (its object's or any parent's) has not changed
// for kSettleFrames drawn frames is settled and is drawn from merged batches; one that moves is
// drawn on its own (instanced with its like). staticVersion() moves on whenever the settled set,
// or what a settled renderer draws, changes, so the merged batches are rebuilt only then.
//
// Plain data: a headless engine keeps the lists too, and nothing here needs OpenGL.
#include <cstdint>
#include <vector>

#include "engine/core/scene_system.h"

namespace engine {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class PointSource;
class Scene;
class Transform;

class RenderWorld final : public SceneSystem {
  public:
    static constexpr int kSettleFrames = 30;

    struct Member {
        MeshRenderer* renderer = nullptr;
        bool settled = false;
        int quietFrames = 0;
        // The transforms from the object up to its root, gathered again when the hierarchy
        // changes, and the sum of their versions (which only grow) when last looked at.
        std::vector<const Transform*> chain;
        std::uint64_t chainStructure = ~std::uint64_t{0};
        std::uint64_t stamp = 0;
    };

    // Kept up to date by its members and read when drawing: it takes part in no frame stage.
    explicit RenderWorld(Scene& scene) : SceneSystem(0), scene_(scene) {}

    void add(MeshRenderer& renderer);
    void remove(MeshRenderer& renderer);
    // What the renderer draws (its mesh or materials) changed.
    void changed(MeshRenderer& renderer);
    void add(Camera& camera);
    void remove(Camera& camera);
    void add(Light& light);
    void remove(Light& light);
    void add(LineRenderer& line);
    void remove(LineRenderer& line);
    void add(PointSource& source);
    void remove(PointSource& source);

    // Of all live cameras the one of highest priority, the first in scene order on a tie.
    Camera* drawingCamera() const;
    // The first live light in scene order.
    Light* sun() const;
    const std::vector<LineRenderer*>& lines() const { return lines_; }
    const std::vector<PointSource*>& pointSources() const { return points_; }

    // Looks at every renderer's pose; the renderer calls it as it starts drawing. Quiet frames
    // are counted once per engine frame however often it is called; a move is seen at once.
    void refresh();
    const std::vector<Member>& members() const { return members_; }
    std::uint64_t staticVersion() const { return staticVersion_; }

  private:
    std::uint64_t poseStamp(Member& m) const;

    Scene& scene_;
    std::vector<Member> members_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<LineRenderer*> lines_;
    std::vector<PointSource*> points_;
    std::uint64_t staticVersion_ = 0;
    std::uint64_t countedFrame_ = ~std::uint64_t{0};
};

}  // namespace engine
