#pragma once
// The live models drawn in a few calls whatever their joints: every visible part posed on the
// CPU into world-space triangles, one run per material for a view, one run for a shadow map
// (a shadow has no colour). The scene's shading works the faces' normals out per pixel, so
// positions are all a vertex needs.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mesh_data.h"

namespace engine {

class Frustum;
class GlStream;
class Material;
class ModelWorld;

enum class ModelPass { View, Shadows };

class ModelBatches {
  public:
    // Beyond this distance from the eye a model is drawn without its small parts (eyes,
    // nostrils), which would cover a pixel or two, and beyond the next from its coarser meshes.
    static constexpr float kDetailDistance = 25.0F;
    static constexpr float kFarDistance = 30.0F;

    struct Run {
        const Material* material;  // null for a shadow
        int first;                 // vertices into the uploaded stream
        int count;
    };

    ModelBatches();
    ~ModelBatches();
    ModelBatches(const ModelBatches&) = delete;
    ModelBatches& operator=(const ModelBatches&) = delete;

    // Poses the parts `frustum` may show, seen from `eye`, and uploads them (the stream's
    // previous contents go). True when a model moved, came or went since the last call (a
    // shadow map drawn before still shows models standing still).
    bool build(ModelWorld& world, const Frustum& frustum, const Vec3& eye, ModelPass pass);
    const std::vector<Run>& runs() const { return runs_; }
    // Model instances drawn by the last build, and the world box of each one's drawn parts.
    int instances() const { return instances_; }
    const std::vector<Bounds>& boxes() const { return boxes_; }
    // One run (draws with the identity model matrix: the positions are the world's).
    void draw(const Run& run) const;

  private:
    std::unique_ptr<GlStream> stream_;
    std::vector<const Material*> materials_;
    std::vector<std::vector<float>> perMaterial_;
    std::vector<float> floats_;
    std::vector<Run> runs_;
    std::vector<Bounds> boxes_;
    int instances_ = 0;
};

}  // namespace engine
