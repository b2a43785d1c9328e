/*
 * Creates, fills, draws with and frees OpenGL objects, working through the context's shared
 * binding points. Geometry goes from vectors into buffers that vertex arrays describe, and pixels
 * go into textures or out of framebuffers. Many methods leave what they bound in place, so a
 * caller sets its program, framebuffer and texture units before relying on them. Meshes take their
 * model matrix either from an instance buffer or from constant attribute values, and each mesh
 * remembers which its vertex array is set for. Shadow depths are drawn into one object and copied
 * into another for sampling.
 */
#include "engine/render/gl_objects.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

#include "engine/core/mesh_data.h"
#include "engine/render/mip_levels.h"

namespace engine {
namespace {

// Returns a compiled shader that the caller must delete. On failure it frees the shader itself
// before throwing, with up to 2047 characters of the log.
unsigned compileStage(GLenum stage, std::string_view source) {
    unsigned id = glCreateShader(stage);
    const char* text = source.data();
    auto len = static_cast<GLint>(source.size());
    // The length is passed because a string_view need not end in a zero byte.
    glShaderSource(id, 1, &text, &len);
    glCompileShader(id);
    GLint ok = 0;
    glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(id, sizeof log, nullptr, log);
        glDeleteShader(id);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return id;
}

}  // namespace

GlProgram::GlProgram(std::string_view vertexSource, std::string_view fragmentSource) {
    unsigned vs = compileStage(GL_VERTEX_SHADER, vertexSource);
    unsigned fs = 0;
    try {
        fs = compileStage(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the vertex shader has to be
        // freed here.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked for deletion; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        // As above, no destructor will run after the throw, so the program goes now.
        glDeleteProgram(id_);
        throw std::runtime_error(std::string("shader does not link: ") + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}
void GlProgram::use() const {
    glUseProgram(id_);
}

// Asks GL once per name and remembers the answer, including the -1 for a uniform the program does
// not have or the linker dropped. GL ignores writes to -1, so setting such a uniform does nothing.
int GlProgram::location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    int loc = glGetUniformLocation(id_, uniform);
    locations_.emplace(uniform, loc);
    return loc;
}

// This and the other setters write to the program in use, not to id_, so use() must come first.
// With another program current, the value would go to that one at this program's location.
void GlProgram::set(const char* u, float v) {
    glUniform1f(location(u), v);
}
void GlProgram::set(const char* u, int v) {
    glUniform1i(location(u), v);
}
void GlProgram::set(const char* u, const Vec2& v) {
    glUniform2fv(location(u), 1, glm::value_ptr(v));
}
void GlProgram::set(const char* u, const Vec3& v) {
    glUniform3fv(location(u), 1, glm::value_ptr(v));
}
void GlProgram::set(const char* u, const Vec4& v) {
    glUniform4fv(location(u), 1, glm::value_ptr(v));
}
void GlProgram::set(const char* u, const Mat4& m) {
    // No transpose: glm stores matrices column by column, as GL expects.
    glUniformMatrix4fv(location(u), 1, GL_FALSE, glm::value_ptr(m));
}

// The vertex array records the attribute layout, the buffer it reads and the index buffer, so
// drawing later needs only the vertex array bound. The data is copied into GL, and `mesh` need not
// outlive the call.
GlMesh::GlMesh(const MeshData& mesh) : count_(static_cast<int>(mesh.indices.size())) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.positions.size() * sizeof(Vec3)),
                 mesh.positions.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    glGenBuffers(1, &ebo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // The vertex array is unbound with its index buffer still attached. Unbinding the index buffer
    // first would detach it from the mesh.
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

namespace {
constexpr GLuint kModelLocation = 1;  // four columns: locations 1 to 4

// GL takes an offset into the bound buffer as a pointer.
const void* byteOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}
}  // namespace

GlInstances::GlInstances() {
    glGenBuffers(1, &vbo_);
}

GlInstances::~GlInstances() {
    glDeleteBuffers(1, &vbo_);
}

// Replaces the whole content, and room is doubled to make growth rare. Ten matrices are 640 bytes,
// so the first upload reserves the minimum of 64 matrices, 4096 bytes; a hundred then need 6400
// and reserve 12800. The buffer's name stays the same throughout.
void GlInstances::upload(const std::vector<Mat4>& models) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = models.size() * sizeof(Mat4);
    if (bytes > capacity_) {
        capacity_ = std::max<size_t>(bytes * 2, 64 * sizeof(Mat4));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    } else {
        // A fresh store for this pass: the draws of the last one may still be reading the old.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), models.data());
}

// These values belong to the context, not to a vertex array, and apply to a draw whose arrays at
// these locations are disabled. One call therefore serves the meshes and streams drawn after it,
// until the next call.
void setConstantModel(const Mat4& model) {
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttrib4fv(kModelLocation + c, &model[static_cast<int>(c)][0]);
}

void GlMesh::draw() const {
    glBindVertexArray(vao_);
    // An earlier drawInstances left the matrix arrays enabled in this vertex array, and they would
    // win over the constant model. The flag saves the four calls when nothing has to change.
    if (instanced_) {
        for (GLuint c = 0; c < 4; ++c) glDisableVertexAttribArray(kModelLocation + c);
        instanced_ = false;
    }
    glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

// The model attributes are pointed afresh on each call, because OpenGL 3.3 has no draw that starts
// at a given instance. With first = 3 the start is 192 bytes, and the four columns are read from
// 192, 208, 224 and 240, each stepping 64 bytes per instance. `models` must already hold first +
// count matrices.
void GlMesh::drawInstances(const GlInstances& models, int first, int count) const {
    if (count <= 0) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, models.buffer());
    const size_t start = static_cast<size_t>(first) * sizeof(Mat4);
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(kModelLocation + c);
        glVertexAttribPointer(kModelLocation + c, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                              byteOffset(start + c * sizeof(Vec4)));
        // A divisor of 1 moves on once per instance; 0 would take a new matrix for each vertex.
        glVertexAttribDivisor(kModelLocation + c, 1);
    }
    instanced_ = true;
    glDrawElementsInstanced(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr, count);
}

// `firsts` and `counts` are in indices, and `counts` must be at least as long as `firsts`. GL
// wants byte offsets, so a range starting at index 6 begins at byte 24.
void GlMesh::drawRanges(const std::vector<int>& firsts, const std::vector<int>& counts) const {
    if (firsts.empty()) return;
    glBindVertexArray(vao_);
    if (instanced_) {
        for (GLuint c = 0; c < 4; ++c) glDisableVertexAttribArray(kModelLocation + c);
        instanced_ = false;
    }
    std::vector<const void*> offsets(firsts.size());
    for (size_t i = 0; i < firsts.size(); ++i)
        offsets[i] = byteOffset(static_cast<size_t>(firsts[i]) * sizeof(std::uint32_t));
    glMultiDrawElements(GL_TRIANGLES, counts.data(), GL_UNSIGNED_INT, offsets.data(),
                        static_cast<GLsizei>(firsts.size()));
}

// Attribute locations follow the order of `components`. For {3, 4} the stride is 7 floats or 28
// bytes, with location 0 at byte 0 and location 1 at byte 12. The stride has to be summed before
// the loop, as each attribute pointer needs the full one.
GlStream::GlStream(std::vector<int> components) {
    for (int c : components) stride_ += c;
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    int offset = 0;
    for (size_t i = 0; i < components.size(); ++i) {
        glEnableVertexAttribArray(static_cast<GLuint>(i));
        glVertexAttribPointer(static_cast<GLuint>(i), components[i], GL_FLOAT, GL_FALSE,
                              stride_ * static_cast<int>(sizeof(float)),
                              // GL takes the attribute offset into the bound buffer as a pointer.
                              reinterpret_cast<const void*>(  // NOLINT(performance-no-int-to-ptr)
                                  static_cast<uintptr_t>(offset) * sizeof(float)));
        offset += components[i];
    }
    glBindVertexArray(0);
}

GlStream::~GlStream() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Grows to twice the need when the data does not fit, and otherwise writes over the start of the
// existing store. Floats beyond the new data keep their old values, so drawRange should stay
// within what was last uploaded.
void GlStream::upload(const std::vector<float>& floats) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = floats.size() * sizeof(float);
    if (bytes > capacity_) {
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), floats.data());
}

void GlStream::drawRange(unsigned mode, int first, int count) const {
    glBindVertexArray(vao_);
    glDrawArrays(mode, first, count);
}

// The vertex count is whole vertices only: 28 floats at a stride of 7 give 4, and leftover floats
// are not drawn. An empty list returns before touching GL.
void GlStream::draw(unsigned mode, const std::vector<float>& floats) {
    if (floats.empty()) return;
    upload(floats);
    drawRange(mode, 0, static_cast<int>(floats.size()) / stride_);
}

GlTexture::GlTexture(int width, int height, Format format, const std::uint8_t* pixels,
                     Filtering filtering)
    : width_(width), height_(height), format_(format), filtering_(filtering) {
    glGenTextures(1, &id_);
    // Unit 0, whatever unit was active: a texture made mid-draw must not take the place of the
    // shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id_);
    // Rows are packed without gaps. GL's default alignment of 4 would expect a 5-pixel R8 row to
    // take 8 bytes and so read the image askew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLint internal = format == Format::Rgba8 ? GL_RGBA8 : GL_R8;
    GLenum layout = format == Format::Rgba8 ? GL_RGBA : GL_RED;
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, layout, GL_UNSIGNED_BYTE, pixels);
    const GLint filter = filtering == Filtering::Sharp ? GL_NEAREST : GL_LINEAR;
    const bool mipmapped = filtering == Filtering::Mipmapped;
    // The smaller levels go in while the texture is still bound. The mipmapped minifying filter
    // needs the whole chain, or the texture counts as incomplete.
    if (mipmapped) uploadSmallerLevels(pixels, false);
    // This has to be set even without mipmaps: GL's default minifying filter expects a chain, and
    // a lone level 0 would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmapped ? GL_NEAREST_MIPMAP_NEAREST : filter);
    // Half a level coarser than the footprint asks: texels stay under a pixel, so the grain
    // does not sparkle as the view moves.
    if (mipmapped) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, 0.5F);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

GlTexture::~GlTexture() {
    glDeleteTextures(1, &id_);
}

// Writes into the storage made by the constructor, so `pixels` must hold width_ by height_ texels
// in the same format. The smaller levels are rebuilt too, or distant surfaces would go on showing
// the old picture.
void GlTexture::update(const std::uint8_t* pixels) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_,
                    format_ == Format::Rgba8 ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, pixels);
    if (filtering_ == Filtering::Mipmapped) uploadSmallerLevels(pixels, true);
}

// Works on the texture bound to the active unit, so the caller binds it first. Sizes depend only
// on width_ and height_, so on a replace each level fits the storage it got at construction.
void GlTexture::uploadSmallerLevels(const std::uint8_t* pixels, bool replace) {
    const bool rgba = format_ == Format::Rgba8;
    const GLenum layout = rgba ? GL_RGBA : GL_RED;
    GLint level = 1;
    for (const ImageLevel& l : mipLevels(pixels, width_, height_, rgba ? 4 : 1)) {
        if (replace) {
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, l.width, l.height, layout, GL_UNSIGNED_BYTE,
                            l.pixels.data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, level, rgba ? GL_RGBA8 : GL_R8, l.width, l.height, 0,
                         layout, GL_UNSIGNED_BYTE, l.pixels.data());
        }
        ++level;
    }
}

// Leaves `unit` as the active one for later texture calls.
void GlTexture::bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

// Without multisampling, one framebuffer holds the colour texture and the depth. With it, drawing
// goes to a second framebuffer of multisampled colour and depth, and the first keeps only the
// texture to resolve into. A request for 1 sample or fewer is stored as 0.
RenderTarget::RenderTarget(int width, int height, int samples)
    : width_(width), height_(height), samples_(samples > 1 ? samples : 0) {
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The depth goes with whichever framebuffer is drawn into.
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    // A framebuffer's attachments must agree in sample count, so a multisampled depth buffer
    // cannot join the single-sampled texture here.
    if (samples_ == 0) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth_);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The second framebuffer is built only if the first is complete; `status` then speaks for
    // whichever was checked last.
    if (samples_ > 0 && status == GL_FRAMEBUFFER_COMPLETE) {
        glGenRenderbuffers(1, &drawColour_);
        glBindRenderbuffer(GL_RENDERBUFFER, drawColour_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glGenFramebuffers(1, &drawFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  drawColour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth_);
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // The destructor will not run after the throw. Names still at 0, such as the multisampled
        // pair when it was not made, are ignored by GL.
        glDeleteFramebuffers(1, &drawFbo_);
        glDeleteRenderbuffers(1, &drawColour_);
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(1, &depth_);
        glDeleteTextures(1, &colour_);
        throw std::runtime_error("render target is incomplete");
    }
}

RenderTarget::~RenderTarget() {
    glDeleteFramebuffers(1, &drawFbo_);
    glDeleteRenderbuffers(1, &drawColour_);
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &colour_);
}

// The viewport is set along with the framebuffer, as GL keeps it apart from framebuffers and it
// may still fit another target.
void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer());
    glViewport(0, 0, width_, height_);
}

// Afterwards reads come from the multisampled framebuffer and draws go to the resolved one, so
// call bind() before drawing into the target again.
void RenderTarget::resolve() const {
    if (!drawFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

std::vector<std::uint8_t> RenderTarget::readPixels() const {
    resolve();
    // Rebinds for reading as well: resolve() leaves the multisampled framebuffer there, and
    // glReadPixels cannot read from one.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return readFramebuffer(width_, height_);
}

std::vector<std::uint8_t> readFramebuffer(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows go bottom up; files and tests read top down.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> line(row);
    // Swaps rows from the outside in. With a height of 5, rows 0 and 4 then 1 and 3 change places,
    // and the middle row stays.
    for (int y = 0; y < height / 2; ++y) {
        auto* a = pixels.data() + static_cast<size_t>(y) * row;
        auto* b = pixels.data() + static_cast<size_t>(height - 1 - y) * row;
        std::copy(a, a + row, line.data());
        std::copy(b, b + row, a);
        std::copy(line.data(), line.data() + row, b);
    }
    return pixels;
}

// Both attachments are renderbuffers, which shaders cannot sample; the colour channel reaches them
// through ShadowTexture::copyFrom. R16 stores values from 0 to 1 in 16 bits.
ShadowMap::ShadowMap(int size) : size_(size) {
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_R16, size, size);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &colour_);
}

void ShadowMap::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
}

// White stands for the far depth in the colour channel. It stays the context's clear colour
// afterwards, so other passes set their own. The depth part is cleared only while depth writes are
// on.
void ShadowMap::clear() const {
    glClearColor(1.0F, 1.0F, 1.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::copyFrom(const ShadowMap& other) const {
    // The rectangle's far edges are exclusive, so this covers texels 0 to size_ - 1 both ways.
    copyFrom(other, {0, 0, size_, size_});
}

// Copies the block to the same place. Both buffers are needed: the depth so that casters drawn
// next are tested against the copied ones, the colour because that is what shading reads.
void ShadowMap::copyFrom(const ShadowMap& other, const TexelRect& b) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, other.fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    // One buffer a call: each is then a plain copy of memory.
    for (const GLbitfield buffer : {GL_COLOR_BUFFER_BIT, GL_DEPTH_BUFFER_BIT}) {
        glBlitFramebuffer(b.x0, b.y0, b.x1, b.y1, b.x0, b.y0, b.x1, b.y1, buffer, GL_NEAREST);
    }
    // Leaves this map bound for drawing and reading, though the viewport is untouched.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

ShadowTexture::ShadowTexture(int size) : size_(size) {
    glGenTextures(1, &texture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R16, size, size, 0, GL_RED, GL_UNSIGNED_SHORT, nullptr);
    // Read four at a time and compared in the shader: no filtering of its own.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Lookups outside the map give the border value of 1, the far depth, where clamping to the
    // edge would smear the outermost texels outwards.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[] = {1.0F, 1.0F, 1.0F, 1.0F};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    // The framebuffer exists so that the texture can be the target of a blit.
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowTexture::~ShadowTexture() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &texture_);
}

// Takes the colour channel only, to the same coordinates, so map and texture should be equal in
// size. It leaves separate read and draw framebuffers bound; bind a target before drawing again,
// or the drawing lands in this texture.
void ShadowTexture::copyFrom(const ShadowMap& map, const TexelRect& b) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, map.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(b.x0, b.y0, b.x1, b.y1, b.x0, b.y0, b.x1, b.y1, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

void ShadowTexture::bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture_);
}

}  // namespace engine
