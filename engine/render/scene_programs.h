#pragma once
// The programs scene meshes and ribbons are drawn with: one per kind of shading (lit, unlit,
// glow), each with and without a texture. A software rasteriser runs both sides of every
// branch for a block of pixels, so a single program choosing the shading by a uniform would
// pay for every kind (the glow's rim, the texture fetch) on every pixel; each of these holds
// only its own. A program is compiled when first used, and takes the view's uniforms when it is
// first used in a view.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

class GlProgram;

enum class SceneShading { Lit, Unlit, Glow };

// What every scene program reads from the view being drawn.
struct SceneViewUniforms {
    Mat4 viewProj{1.0F};
    Mat4 lightViewProj{1.0F};
    Vec3 eye{0.0F};
    Vec3 skyTop{0.0F};
    Vec3 ground{0.0F};
    Vec3 fogColour{0.0F};
    float fogDensity = 0.0F;
    Vec3 sunDir{0.0F, -1.0F, 0.0F};
    Vec3 sunColour{0.0F};
    bool shadows = false;
    int textureUnit = 0;
    int shadowUnit = 1;
};

class ScenePrograms {
  public:
    ScenePrograms();
    ~ScenePrograms();
    ScenePrograms(const ScenePrograms&) = delete;
    ScenePrograms& operator=(const ScenePrograms&) = delete;

    // Whether the lit shading reads the shadow map's four texels around a point in one gather
    // (OpenGL 4.0, or GL_ARB_texture_gather) or in four lookups. Programs compiled the other way
    // are dropped.
    void setGather(bool gather);
    // Starts a view: programs used from now on are given these uniforms.
    void beginView(const SceneViewUniforms& view);
    // Binds the program for that shading and returns it, the view's uniforms set.
    GlProgram& use(SceneShading shading, bool textured);

    // The fragment source of one variant: the shared body after a version line and defines.
    static std::string fragmentSource(SceneShading shading, bool textured, bool gather);

  private:
    struct Variant {
        std::unique_ptr<GlProgram> program;
        std::uint64_t view = 0;  // the view whose uniforms it holds
    };
    void applyView(GlProgram& program) const;

    bool gather_ = false;
    std::array<Variant, 6> variants_;
    SceneViewUniforms view_;
    std::uint64_t viewNumber_ = 0;
};

}  // namespace engine
