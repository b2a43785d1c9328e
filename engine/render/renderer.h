#pragma once
// Draws an engine's scene from its drawing camera into the bound framebuffer: sky gradient,
// flat-shaded meshes lit by the sun with a shadow map, fog, ground ribbons, particle points and
// blended materials (glow outlines) — then, separately, the UI's draw list on top. Also draws a
// top-down view into a texture the UI can show as a sprite (the minimap). Needs a current
// OpenGL 3.3 core context for its whole life.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mesh_data.h"
#include "engine/render/draw_lists.h"
#include "engine/render/point_source.h"
#include "engine/render/texel_rect.h"
#include "engine/ui/draw_list.h"

namespace engine {

class Engine;
class Frustum;
class GlInstances;
class GlMesh;
class ModelBatches;
class Material;
class RenderWorld;
class StaticBatches;
class GlProgram;
class GlStream;
class GlTexture;
class RenderTarget;
class ScenePrograms;
class ShadowMap;
class ShadowTexture;

struct SkySettings {
    Vec3 top{0.36F, 0.58F, 0.86F};
    Vec3 horizon{0.78F, 0.87F, 0.94F};
    Vec3 ground{0.42F, 0.40F, 0.34F};
    float fogDensity = 0.006F;   // per metre; the fog colour is the horizon's
    float shadowExtent = 30.0F;  // half-size of the square the shadow map covers
    int shadowMapSize = 2048;
    bool shadowGather = true;  // the shadow map's texels four at a time, where the driver can
};

struct RenderStats {
    int meshDraws = 0;
    int points = 0;
    int uiQuads = 0;
    int drawCalls = 0;  // every draw call made, shadows, sky and UI included
};

class Renderer {
  public:
    explicit Renderer(Engine& engine);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SkySettings& sky() { return sky_; }

    // The scene from the drawing camera; black when no camera is live. Draws into the
    // framebuffer bound when called, `width` x `height` pixels.
    void drawScene(int width, int height);
    // The UI on top of what is there (no depth), screen pixels with the origin top-left.
    void drawUi(const UiDrawList& list, int width, int height);
    // The scene seen straight down onto `centre` (north, +Z, up), `halfExtent` metres each way,
    // into a square texture the UI shows under the sprite name `spriteName`: everything, or the
    // settled world alone (the ground and what stands still on it, for a map drawn seldom).
    enum class TopDownContent { Everything, SettledOnly };
    void drawTopDown(std::string_view spriteName, const Vec3& centre, float halfExtent, int size,
                     TopDownContent content = TopDownContent::Everything);
    // Whether that view should be drawn again: never drawn, asked for another area or size, or
    // the settled world changed since (at most once every RenderWorld::kSettleFrames asks).
    bool topDownStale(std::string_view spriteName, const Vec3& centre, float halfExtent, int size);
    // Around every settled renderer, as of the last drawing (empty before).
    Bounds settledBounds() const;

    // An image the UI can show as a sprite by name (video frames): replaced in place when the
    // size stays the same. RGBA, top row first.
    void setImage(std::string_view spriteName, int width, int height, const std::uint8_t* rgba);

    // Since the last drawScene (which starts them afresh), or resetStats().
    const RenderStats& stats() const { return stats_; }
    void resetStats() { stats_ = {}; }

  private:
    struct ViewSetup;
    struct ShadowKey {
        Mat4 lightViewProj{0.0F};
        std::uint64_t staticVersion = ~std::uint64_t{0};
        bool moving = true;
    };
    struct TopDownKey {
        Vec3 centre;
        float halfExtent;
        int size;
        std::uint64_t staticVersion;
        int framesSince;
    };
    // Looks the scene's drawable parts over and brings the settled batches up to date.
    void prepare();
    // A view's drawing, in the order drawView calls them.
    void drawView(const ViewSetup& view, int width, int height);
    int shadowMapSizeFor(int width, int height) const;
    void drawShadows(const ViewSetup& view, int width, int height, Mat4& lightViewProj);
    void clearView(int width, int height);
    void beginSceneView(const ViewSetup& view, const Mat4& lightViewProj, bool shadows);
    void drawMovingOpaque(const ViewSetup& view, const Frustum& frustum);
    void drawSettledOpaque(const ViewSetup& view, const Frustum& frustum);
    void drawRibbons();
    void drawSky(const ViewSetup& view);
    void drawBlended();
    void drawPoints(const ViewSetup& view, int height);
    // Binds the program the material is drawn with, its uniforms and texture set.
    GlProgram& applyMaterial(const Material* material);
    MeshOnGpu gpuMesh(const std::shared_ptr<const MeshData>& mesh);
    const GlTexture* texture(std::string_view folder, std::string_view name);
    struct UiTexture {
        unsigned id;
        bool bottomUp;  // a render target: its first row is the bottom of the picture
    };
    UiTexture uiTexture(const UiQuad& quad, const UiDrawList& list);
    GlProgram& uiProgram(int mode);

    Engine& engine_;
    SkySettings sky_;
    RenderStats stats_;
    std::unique_ptr<ScenePrograms> programs_;
    bool driverGathers_ = false;
    std::unique_ptr<GlProgram> depth_, skyProgram_, points_;  // points: made when first drawn
    std::array<std::unique_ptr<GlProgram>, 3> ui_;            // flat, font, sprite quads
    std::unique_ptr<GlStream> ribbonStream_, pointStream_, uiStream_;
    // The sun's view: the settled casters alone, the live map (the moving ones drawn over a copy
    // of those) and what the shading reads of it.
    std::unique_ptr<ShadowMap> shadowMap_, staticShadow_;
    std::unique_ptr<ShadowTexture> shadowTexture_;
    std::vector<TexelRect> movedTexels_;    // where the moving casters are drawn in shadowMap_
    std::vector<TexelRect> changedTexels_;  // what changed in it this time
    std::unique_ptr<GlTexture> white_, font_;
    std::uint64_t fontVersion_ = 0;
    unsigned emptyVao_ = 0;
    RenderWorld* world_ = nullptr;  // as of the last prepare()
    std::unique_ptr<StaticBatches> statics_;
    std::unique_ptr<GlInstances> instances_;
    std::unique_ptr<ModelBatches> models_;  // the jointed models, posed each frame
    DrawLists lists_, casterLists_;
    std::vector<Mat4> blendedModels_;
    std::vector<float> ribbon_, pointsNormal_, pointsAdditive_;  // kept to spare allocations
    std::vector<PointSprite> sprites_;
    std::vector<int> firsts_, counts_;
    std::vector<std::pair<std::vector<int>, std::vector<int>>> visibleRanges_;  // per batch
    std::vector<std::pair<float, size_t>> batchOrder_;
    MeshUpload meshUpload_;
    ShadowKey shadowKey_;
    std::map<std::string, TopDownKey, std::less<>> topDownKeys_;
    struct CachedMesh {
        std::weak_ptr<const MeshData> source;
        std::unique_ptr<GlMesh> gpu;
        Bounds bounds;
    };
    std::unordered_map<const MeshData*, CachedMesh> meshes_;
    std::map<std::string, std::unique_ptr<GlTexture>, std::less<>> textures_;  // folder/name
    std::map<std::string, std::unique_ptr<GlTexture>, std::less<>> images_;
    std::map<std::string, std::unique_ptr<RenderTarget>, std::less<>> topDown_;
};

}  // namespace engine
