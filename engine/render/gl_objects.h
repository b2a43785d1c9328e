#pragma once
// Thin owners of OpenGL objects: a shader program, a mesh's buffers, a texture, a render target
// (colour texture and depth) and a shadow map. Each frees its objects when it goes; all need a
// current context.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texel_rect.h"

namespace engine {

struct MeshData;

class GlProgram {
  public:
    // Throws std::runtime_error with the compiler's log when a stage does not compile or link.
    GlProgram(std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const;
    int location(const char* uniform);
    void set(const char* uniform, float v);
    void set(const char* uniform, int v);
    void set(const char* uniform, const Vec2& v);
    void set(const char* uniform, const Vec3& v);
    void set(const char* uniform, const Vec4& v);
    void set(const char* uniform, const Mat4& m);

  private:
    unsigned id_ = 0;
    std::unordered_map<std::string, int> locations_;
};

// Per-instance model matrices for instanced draws (attribute locations 1 to 4), uploaded afresh
// for each pass.
class GlInstances {
  public:
    GlInstances();
    ~GlInstances();
    GlInstances(const GlInstances&) = delete;
    GlInstances& operator=(const GlInstances&) = delete;
    void upload(const std::vector<Mat4>& models);
    unsigned buffer() const { return vbo_; }

  private:
    unsigned vbo_ = 0;
    size_t capacity_ = 0;
};

// The model matrix every vertex reads from locations 1 to 4 when no instance buffer feeds them
// (merged batches and streams, which hold world positions: the identity).
void setConstantModel(const Mat4& model);

// Positions (location 0) and triangle indices.
class GlMesh {
  public:
    explicit GlMesh(const MeshData& mesh);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;
    // The whole mesh once, with the constant model matrix.
    void draw() const;
    // The whole mesh `count` times, with models[first] onwards.
    void drawInstances(const GlInstances& models, int first, int count) const;
    // Index ranges [firsts[i], firsts[i] + counts[i]) in one call, with the constant model.
    void drawRanges(const std::vector<int>& firsts, const std::vector<int>& counts) const;

  private:
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
    int count_ = 0;
    mutable bool instanced_ = false;  // whether locations 1 to 4 read the instance buffer
};

// A vertex stream rewritten every draw (ribbons, points, UI quads): floats, `components` per
// attribute, attributes packed one after another in each vertex.
class GlStream {
  public:
    explicit GlStream(std::vector<int> components);
    ~GlStream();
    GlStream(const GlStream&) = delete;
    GlStream& operator=(const GlStream&) = delete;
    // Uploads `floats` and draws them as `mode` (GL_TRIANGLES, GL_POINTS).
    void draw(unsigned mode, const std::vector<float>& floats);
    // Uploads, then draws `count` vertices starting at `first` (for several batches in a list).
    void upload(const std::vector<float>& floats);
    void drawRange(unsigned mode, int first, int count) const;

  private:
    unsigned vao_ = 0, vbo_ = 0;
    int stride_ = 0;
    size_t capacity_ = 0;
};

class GlTexture {
  public:
    enum class Format { Rgba8, R8 };
    // Sharp: nearest texel. Smooth: bilinear (UI pictures shown near their own size). Mipmapped:
    // a mip chain for surfaces seen far off and at grazing angles. Shrunk, the nearest texel of
    // the nearest level: on a software renderer each filtered lookup costs several plain ones,
    // and for grain and planks the difference hardly shows; enlarged, bilinear.
    enum class Filtering { Sharp, Smooth, Mipmapped };
    GlTexture(int width, int height, Format format, const std::uint8_t* pixels,
              Filtering filtering = Filtering::Smooth);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;
    // Replaces the pixels (same size and format). Making or updating a texture binds it to
    // unit 0.
    void update(const std::uint8_t* pixels);
    void bind(int unit) const;
    unsigned id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    // Levels 1 and on of the mip chain, made from `pixels` (see mip_levels.h): given to GL
    // afresh, or in place of the levels it holds.
    void uploadSmallerLevels(const std::uint8_t* pixels, bool replace);

    unsigned id_ = 0;
    int width_, height_;
    Format format_;
    Filtering filtering_;
};

// An offscreen colour + depth target to draw into and read back. With `samples` above 1 it draws
// multisampled (anti-aliased edges) and resolves into the colour texture when read.
class RenderTarget {
  public:
    RenderTarget(int width, int height, int samples = 0);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    void bind() const;
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    // The resolved picture (call resolve() first after drawing a multisampled target).
    unsigned colourTexture() const { return colour_; }
    // The framebuffer drawing goes to.
    unsigned framebuffer() const { return drawFbo_ ? drawFbo_ : fbo_; }
    // Folds the samples into the colour texture; nothing to do without multisampling.
    void resolve() const;
    // RGBA bytes, top row first (as image files store them), resolved.
    std::vector<std::uint8_t> readPixels() const;

  private:
    unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
    unsigned drawFbo_ = 0, drawColour_ = 0;  // the multisampled side, when there is one
    int width_, height_;
    int samples_ = 0;
};

// The scene's depths as the sun sees them, drawn: a depth buffer the casters are drawn against
// and, alongside, the same depths as one colour channel, which is what the lit shading compares
// with (through a ShadowTexture).
class ShadowMap {
  public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    void bind() const;
    // Of a bound map: every depth the far one.
    void clear() const;
    int size() const { return size_; }
    unsigned framebuffer() const { return fbo_; }
    // Takes over another map's depths (of the same size), all or in one block: a cached layer
    // to draw on.
    void copyFrom(const ShadowMap& other) const;
    void copyFrom(const ShadowMap& other, const TexelRect& block) const;

  private:
    unsigned fbo_ = 0, depth_ = 0, colour_ = 0;
    int size_;
};

// What the lit shading reads of a shadow map: its depths copied, block by block, into a texture
// nothing is drawn into. A software rasteriser holds back a draw that samples a texture it has
// lately drawn into until that drawing is done, and starts its own work afresh each time; a copy
// taken once the map is finished carries no such ties. Off the map it reads the far depth.
class ShadowTexture {
  public:
    explicit ShadowTexture(int size);
    ~ShadowTexture();
    ShadowTexture(const ShadowTexture&) = delete;
    ShadowTexture& operator=(const ShadowTexture&) = delete;
    void copyFrom(const ShadowMap& map, const TexelRect& block) const;
    void bind(int unit) const;
    int size() const { return size_; }

  private:
    unsigned texture_ = 0, fbo_ = 0;
    int size_;
};

// Reads `count` RGBA rows of the bound framebuffer, flipping to top row first.
std::vector<std::uint8_t> readFramebuffer(int width, int height);

}  // namespace engine
