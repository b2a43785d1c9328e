/*
 * Draws the scene, top-down pictures and the UI with OpenGL. drawScene and drawTopDown first call
 * prepare(), which finds the RenderWorld and brings the settled batches up to date, then describe
 * their view in a ViewSetup and hand it to drawView. That draws shadows, opaque meshes, ribbons,
 * sky, blended meshes and points, in that order, with each pass relying on depth and blend state
 * left by the one before. The draw lists, instance buffer and shadow map are shared between views
 * and refilled as needed. drawUi works apart from the scene and can show the top-down pictures as
 * sprites.
 */
#include "engine/render/renderer.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/draw_lists.h"
#include "engine/render/frustum.h"
#include "engine/render/gl_driver_pin.h"
#include "engine/render/gl_objects.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_batches.h"
#include "engine/render/model_world.h"
#include "engine/render/point_source.h"
#include "engine/render/render_world.h"
#include "engine/render/scene_programs.h"
#include "engine/render/shaders.h"
#include "engine/render/static_batches.h"

namespace engine {

// What drawView needs to know of a view, so the camera's picture and the top-down ones go through
// the same passes. It lives only for the one draw.
struct Renderer::ViewSetup {
    Mat4 view{1.0F};
    Mat4 projection{1.0F};
    Vec3 eye{0.0F};
    Vec3 focus{0.0F};  // where the shadow map is centred
    bool fog = true;
    bool moving = true;  // the moving renderers too, not just the settled batches
};

namespace {

// Used when a material gives no colour, and when a renderer has no material.
const Colour kDefaultColour{0.7F, 0.7F, 0.7F, 1.0F};

}  // namespace

// Needs a current OpenGL context, as it compiles programs and creates buffers at once. The point
// and UI programs are left until they are first used.
Renderer::Renderer(Engine& engine) : engine_(engine) {
    keepGlDriverLoaded();
    programs_ = std::make_unique<ScenePrograms>();
    // Texture gather is part of OpenGL from 4.0 on; an older driver may still offer it as an
    // extension.
    driverGathers_ = epoxy_gl_version() >= 40 || epoxy_has_gl_extension("GL_ARB_texture_gather");
    depth_ = std::make_unique<GlProgram>(shaders::kSceneVertex, shaders::kDepthFragment);
    skyProgram_ = std::make_unique<GlProgram>(shaders::kSkyVertex, shaders::kSkyFragment);
    // The numbers are floats per vertex for each attribute, and the draw code must fill its arrays
    // to match: position for ribbons; position, colour and size for points; position, texture
    // coordinate and colour for the UI.
    ribbonStream_ = std::make_unique<GlStream>(std::vector<int>{3});
    pointStream_ = std::make_unique<GlStream>(std::vector<int>{3, 4, 1});
    uiStream_ = std::make_unique<GlStream>(std::vector<int>{2, 2, 4});
    statics_ = std::make_unique<StaticBatches>();
    instances_ = std::make_unique<GlInstances>();
    models_ = std::make_unique<ModelBatches>();
    // The gathering functions upload meshes through this. It captures `this`, so the renderer must
    // stay at one address.
    meshUpload_ = [this](const std::shared_ptr<const MeshData>& mesh) { return gpuMesh(mesh); };
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // A single white texel stands in where there is no image, so a texture is bound even for plain
    // surfaces.
    white_ = std::make_unique<GlTexture>(1, 1, GlTexture::Format::Rgba8, white);
    glGenVertexArrays(1, &emptyVao_);
}

Renderer::~Renderer() {
    // The vertex array is a bare OpenGL name without an owning object, so it is freed by hand
    // while the context must still be current.
    glDeleteVertexArrays(1, &emptyVao_);
}

// Uploads a mesh the first time it is asked for and returns the kept buffers after that. The entry
// is tied to the mesh object, not its contents, so new geometry has to come as a new MeshData.
// `mesh` must not be null.
MeshOnGpu Renderer::gpuMesh(const std::shared_ptr<const MeshData>& mesh) {
    auto it = meshes_.find(mesh.get());
    // A mesh freed and another allocated at the same address must not reuse the old buffers.
    if (it != meshes_.end() && it->second.source.lock() == mesh)
        return {it->second.gpu.get(), it->second.bounds};
    if (it != meshes_.end()) meshes_.erase(it);
    // A mesh without triangles gets no buffers and no cache entry, so it is looked at again on the
    // next call.
    if (mesh->indices.empty()) return {};
    auto& entry = meshes_[mesh.get()];
    entry.source = mesh;
    entry.gpu = std::make_unique<GlMesh>(*mesh);
    entry.bounds = mesh->bounds();
    return {entry.gpu.get(), entry.bounds};
}

// Returns null when the image is missing or cannot be decoded. The folder is part of the key, so
// two folders may hold images of the same name.
const GlTexture* Renderer::texture(std::string_view folder, std::string_view name) {
    std::string key = std::string(folder) + "/" + std::string(name);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    std::unique_ptr<GlTexture> tex;
    if (auto file = findAsset(engine_.options().assetsDir, folder, name, ".png")) {
        int w = 0, h = 0, channels = 0;
        // Surface textures are grey detail the material's colour tints, seen from afar and
        // edge-on (one channel, mipmapped); UI pictures are in colour, near their own size.
        const bool surface = folder == "textures";
        // The last argument makes stb_image deliver one or four channels whatever the file holds,
        // so the pixels match the texture format chosen below.
        if (stbi_uc* pixels =
                stbi_load(file->string().c_str(), &w, &h, &channels, surface ? 1 : 4)) {
            tex = std::make_unique<GlTexture>(
                w, h, surface ? GlTexture::Format::R8 : GlTexture::Format::Rgba8, pixels,
                surface ? GlTexture::Filtering::Mipmapped : GlTexture::Filtering::Smooth);
            stbi_image_free(pixels);
        } else {
            engine_.log().error("image " + file->string() + ": " + stbi_failure_reason());
        }
    } else {
        engine_.log().warning("no image named \"" + std::string(name) + "\" in " +
                              std::string(folder));
    }
    // A missing image is remembered as missing, so it is reported once.
    auto& slot = textures_[key];
    slot = std::move(tex);
    return slot.get();
}

// Stores a picture made at run time, which uiTexture prefers to a top-down picture or a file of
// the same name. `rgba` must hold width * height * 4 bytes. An image of unchanged size is updated
// in place and keeps its texture; another size replaces it.
void Renderer::setImage(std::string_view spriteName, int width, int height,
                        const std::uint8_t* rgba) {
    auto it = images_.find(spriteName);
    if (it != images_.end() && it->second->width() == width && it->second->height() == height) {
        it->second->update(rgba);
        return;
    }
    images_[std::string(spriteName)] =
        std::make_unique<GlTexture>(width, height, GlTexture::Format::Rgba8, rgba);
}

// Starts the frame's statistics afresh, so drawUi has to come after it for its counts to be added
// to the same frame. The picture goes to whatever framebuffer is bound.
void Renderer::drawScene(int width, int height) {
    stats_ = {};
    prepare();
    Camera* camera = world_ ? world_->drawingCamera() : nullptr;
    glViewport(0, 0, width, height);
    // Without a camera the target is still cleared to black, so no old picture remains. The size
    // check also keeps a height of 0 out of the aspect division.
    if (!camera || width <= 0 || height <= 0) {
        glClearColor(0.0F, 0.0F, 0.0F, 1.0F);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    ViewSetup view;
    view.view = camera->view();
    view.projection = camera->projection(static_cast<float>(width) / static_cast<float>(height));
    view.eye = camera->object().transform().position();
    // Shadows are centred ahead of the camera, since what lies behind it is seldom seen: with an
    // extent of 40 the centre is 20 metres in front of the eye.
    view.focus = view.eye + camera->object().transform().forward() * (sky_.shadowExtent * 0.5F);
    drawView(view, width, height);
}

// Must run before a view is drawn. refresh() comes first because the batches are built from the
// settled set it works out. The scene may have no RenderWorld, and then drawView only clears.
void Renderer::prepare() {
    world_ = engine_.scene().system<RenderWorld>();
    if (!world_) return;
    world_->refresh();
    statics_->update(*world_);
}

// Tells whether a top-down picture needs drawing again: it was never drawn, its framing differs,
// or the settled batches have changed since. It compares with the batches as the last prepare()
// left them.
bool Renderer::topDownStale(std::string_view spriteName, const Vec3& centre, float halfExtent,
                            int size) {
    auto it = topDownKeys_.find(spriteName);
    if (it == topDownKeys_.end()) return true;
    const TopDownKey& k = it->second;
    if (k.centre != centre || k.halfExtent != halfExtent || k.size != size) return true;
    // The settled world changed: redrawn, but not more often than the settling itself allows.
    return k.staticVersion != statics_->builtVersion() &&
           ++it->second.framesSince >= RenderWorld::kSettleFrames;
}

// As of the last prepare(); it does not look at the scene itself.
Bounds Renderer::settledBounds() const {
    return statics_->bounds();
}

void Renderer::drawTopDown(std::string_view spriteName, const Vec3& centre, float halfExtent,
                           int size, TopDownContent content) {
    prepare();
    // The key is stored after prepare(), so it names the batches this picture is really drawn
    // from.
    topDownKeys_[std::string(spriteName)] =
        TopDownKey{centre, halfExtent, size, statics_->builtVersion(), 0};
    // Read the caller's framebuffer first: making a new target binds that target.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    auto& target = topDown_[std::string(spriteName)];
    // Targets are square, so comparing the width is enough.
    if (!target || target->width() != size) target = std::make_unique<RenderTarget>(size, size);
    ViewSetup view;
    // The eye sits 200 metres above the centre and the far plane 400 below the eye, so the picture
    // takes in nearly 200 metres above the centre and 200 below it.
    const float height = 200.0F;
    view.eye = centre + Vec3{0.0F, height, 0.0F};
    // Looking down with north (+Z) up and east (+X) on the right, as a map reads. The texture's
    // first row is the bottom (south) edge; drawUi turns it the right way up as a sprite.
    view.view = glm::lookAtLH(view.eye, centre, kForward);
    view.projection =
        glm::orthoLH_NO(-halfExtent, halfExtent, -halfExtent, halfExtent, 0.1F, height * 2.0F);
    view.focus = centre;
    view.fog = false;
    view.moving = content == TopDownContent::Everything;
    target->bind();
    drawView(view, size, size);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

int Renderer::shadowMapSizeFor(int width, int height) const {
    // About one shadow texel per pixel across the view's shorter side, as a power of two.
    int size = 512;
    while (size < std::min(width, height) && size < sky_.shadowMapSize) size *= 2;
    return std::min(size, std::max(sky_.shadowMapSize, 1));
}

// Brings the shadow map up to date for this view and writes the matrix that shading needs to read
// it. It binds framebuffers of its own and leaves depth and culling state changed, so drawView
// binds its target again and beginSceneView sets the state anew.
void Renderer::drawShadows(const ViewSetup& view, int width, int height, Mat4& lightViewProj) {
    Light* sun = world_->sun();
    if (!sun || !sun->shadows) return;
    const int size = shadowMapSizeFor(width, height);
    if (!shadowMap_ || shadowMap_->size() != size) {
        shadowMap_ = std::make_unique<ShadowMap>(size);
        shadowTexture_ = std::make_unique<ShadowTexture>(size);
        // New maps have no contents yet. Dropping the settled layer forces it to be drawn and
        // copied whole below.
        shadowKey_ = {};
        staticShadow_.reset();
    }
    const Vec3 dir = sun->direction();
    const float e = sky_.shadowExtent;
    // A light shining almost straight up or down would be parallel to kUp, so another axis takes
    // its place.
    const Vec3 up = std::abs(dir.y) > 0.99F ? Vec3{0.0F, 0.0F, 1.0F} : kUp;
    // Snap the centre to shadow-map texels so shadows do not crawl as the camera moves.
    const float texel = 2.0F * e / static_cast<float>(size);
    // Looking from the origin gives the light's rotation alone. The snapping grid is therefore
    // fixed in the world and does not shift with the focus. With an extent of 40 and a size of
    // 2048, one step is 80 / 2048, about 0.04 metres.
    Mat4 lightView = glm::lookAtLH(Vec3{0.0F}, dir, up);
    Vec3 focusLight = Vec3(lightView * Vec4(view.focus, 1.0F));
    focusLight.x = std::floor(focusLight.x / texel) * texel;
    focusLight.y = std::floor(focusLight.y / texel) * texel;
    Vec3 focus = Vec3(glm::inverse(lightView) * Vec4(focusLight, 1.0F));
    // The light's eye stands three extents before the focus and the far plane six from the eye, so
    // casters well outside the lit square towards the light still land in the map.
    lightView = glm::lookAtLH(focus - dir * (e * 3.0F), focus, up);
    lightViewProj = glm::orthoLH_NO(-e, e, -e, e, 0.1F, e * 6.0F) * lightView;

    const Frustum light(lightViewProj);
    bool modelsMoved = false;
    auto* models = view.moving ? engine_.scene().system<ModelWorld>() : nullptr;
    if (view.moving) {
        gatherCasters(*world_, light, meshUpload_, casterLists_);
        if (models) modelsMoved = models_->build(*models, light, view.eye, ModelPass::Shadows);
    } else {
        // The lists are kept between views; without this a settled-only picture would draw the
        // casters of the view before it.
        casterLists_.clear();
    }
    // Two layers: the settled casters, drawn again only when the light or they change, and the
    // moving ones drawn each frame over them, the settled layer copied back only where they
    // were. A map that still holds is left alone (models standing still are in it as they
    // stood).
    const bool moving = modelsMoved || !casterLists_.opaque.empty();
    const bool staticStale = lightViewProj != shadowKey_.lightViewProj ||
                             statics_->builtVersion() != shadowKey_.staticVersion ||
                             !staticShadow_ || staticShadow_->size() != size;
    // The last flag allows one more pass after movement ends. If a caster leaves, that pass wipes
    // its old shadow and stores moving as false, so the next call returns here.
    if (!staticStale && !moving && !shadowKey_.moving) return;

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, so a lit surface does not shadow
    // itself through rounding.
    glPolygonOffset(1.5F, 2.0F);
    // Only the faces turned to the light: a closed caster's far side lies behind its near side.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    depth_->use();
    depth_->set("uViewProj", lightViewProj);
    depth_->set("uLightViewProj", lightViewProj);
    depth_->set("uInflate", 0.0F);
    if (staticStale) {
        if (!staticShadow_ || staticShadow_->size() != size)
            staticShadow_ = std::make_unique<ShadowMap>(size);
        staticShadow_->bind();
        staticShadow_->clear();
        // The settled geometry is merged in world space, so its model matrix is the identity.
        setConstantModel(Mat4{1.0F});
        if (StaticBatches::visible(statics_->casters(), light, firsts_, counts_)) {
            statics_->casters().mesh->drawRanges(firsts_, counts_);
            ++stats_.drawCalls;
        }
    }
    if (staticStale) {
        shadowMap_->copyFrom(*staticShadow_);
    } else {
        // Restores the settled layer where movers were drawn last time. A caster that went from
        // block A to block B has A wiped here and B drawn below, and both are then copied to the
        // shading texture.
        for (const TexelRect& block : movedTexels_) shadowMap_->copyFrom(*staticShadow_, block);
    }
    // What changed goes to the texture the shading reads: all of it, or where the moving
    // casters were and where they are now.
    changedTexels_ = staticStale ? std::vector<TexelRect>{{0, 0, size, size}} : movedTexels_;
    movedTexels_.clear();
    // Notes the block a caster covers, once for wiping it next time and once for copying it now.
    // Boxes that cover no texel of the map are left out.
    auto drawnAt = [&](const Bounds& box) {
        if (TexelRect r = texelsUnder(box, lightViewProj, size); !r.empty()) {
            movedTexels_.push_back(r);
            changedTexels_.push_back(r);
        }
    };
    std::for_each(casterLists_.boxes.begin(), casterLists_.boxes.end(), drawnAt);
    if (models) std::for_each(models_->boxes().begin(), models_->boxes().end(), drawnAt);
    shadowMap_->bind();
    // The instance buffer is shared with the opaque and blended passes, so each pass uploads its
    // own matrices before it draws.
    instances_->upload(casterLists_.models);
    for (const InstancedDraw& d : casterLists_.opaque) {
        d.mesh->drawInstances(*instances_, d.first, d.count);
        ++stats_.drawCalls;
    }
    if (models) {
        for (const ModelBatches::Run& run : models_->runs()) {
            models_->draw(run);
            ++stats_.drawCalls;
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Stored once the map is complete, for the next call to compare with. All views share this one
    // key and map, so a view with another light matrix makes the settled layer stale.
    shadowKey_ = {lightViewProj, statics_->builtVersion(), moving};
    for (const TexelRect& block : changedTexels_) shadowTexture_->copyFrom(*shadowMap_, block);
}

// Selects the program for a material and sets its uniforms and texture, ready for a draw call. The
// view's uniforms come from beginSceneView, which must have run first. A null material is drawn
// with the values of a default-made one.
GlProgram& Renderer::applyMaterial(const Material* m) {
    const Material fallback;
    if (!m) m = &fallback;
    const SceneShading shading = m->shader() == ShaderKind::Glow    ? SceneShading::Glow
                                 : m->shader() == ShaderKind::Unlit ? SceneShading::Unlit
                                                                    : SceneShading::Lit;
    const GlTexture* tex = nullptr;
    if (std::string name = m->texture("texture"); !name.empty()) tex = texture("textures", name);
    // The program variant depends on whether a texture was really found, so a material naming a
    // missing image is drawn as a plain one.
    GlProgram& p = programs_->use(shading, tex != nullptr);
    p.set("uColour", m->colour("colour", kDefaultColour));
    p.set("uEmission", Vec3(m->colour("emission", Colour{0.0F})));
    // Set for other shadings too, so an outline width from an earlier glow material does not
    // linger in the program.
    p.set("uInflate", shading == SceneShading::Glow ? m->number("outline", 0.04F) : 0.0F);
    if (shading == SceneShading::Glow) {
        p.set("uGlowColour", m->colour("_Color", Colour{0.0F, 1.0F, 0.0F, 0.5F}));
        p.set("uGlowEmission", m->colour("_EmissionColor", Colour{0.0F, 1.0F, 0.0F, 1.0F}));
        p.set("uGlowInner", m->number("_GlowInner", 0.0F));
    }
    // "tiling": metres of surface one repeat of the texture covers.
    if (tex) p.set("uTexScale", 1.0F / std::max(m->number("tiling", 2.0F), 0.01F));
    (tex ? tex : white_.get())->bind(0);
    return p;
}

void Renderer::clearView(int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(sky_.horizon.r, sky_.horizon.g, sky_.horizon.b, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Sets the state the opaque passes start from, whatever the shadow pass or the UI left behind, and
// hands the view's uniforms to the scene programs.
void Renderer::beginSceneView(const ViewSetup& view, const Mat4& lightViewProj, bool shadows) {
    glEnable(GL_DEPTH_TEST);
    // Equal depth has to pass, so later materials of a renderer can cover earlier ones on the same
    // surface and the sky can pass at the far plane.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes face outwards wound clockwise, as seen in the engine's left-handed axes.
    glFrontFace(GL_CW);
    const Light* sun = world_->sun();
    SceneViewUniforms u;
    u.viewProj = view.projection * view.view;
    u.lightViewProj = lightViewProj;
    u.eye = view.eye;
    u.skyTop = sky_.top;
    u.ground = sky_.ground;
    u.fogColour = sky_.horizon;
    u.fogDensity = view.fog ? sky_.fogDensity : 0.0F;
    // Without a light the direction is only a valid filler; the zero colour means it adds nothing.
    u.sunDir = sun ? sun->direction() : Vec3{0.0F, -1.0F, 0.0F};
    u.sunColour = sun ? Vec3(sun->colour) * sun->intensity : Vec3{0.0F};
    u.shadows = shadows;
    u.textureUnit = 0;
    u.shadowUnit = 1;
    programs_->setGather(sky_.shadowGather && driverGathers_);
    programs_->beginView(u);
    if (shadowTexture_) shadowTexture_->bind(1);
}

// Also fills lists_.blended, which drawBlended reads later in the same view, so it must run even
// when the view shows no moving renderers.
void Renderer::drawMovingOpaque(const ViewSetup& view, const Frustum& frustum) {
    if (view.moving) {
        gatherView(*world_, frustum, view.eye, meshUpload_, lists_);
    } else {
        // Empties the blended list as well; otherwise a settled-only picture would show blended
        // meshes gathered for another view.
        lists_.clear();
    }
    instances_->upload(lists_.models);
    for (const InstancedDraw& d : lists_.opaque) {
        applyMaterial(d.material);
        d.mesh->drawInstances(*instances_, d.first, d.count);
        ++stats_.drawCalls;
        stats_.meshDraws += d.count;
    }
    if (auto* models = view.moving ? engine_.scene().system<ModelWorld>() : nullptr) {
        // The shadow pass built these same batches for the light's frustum, so they are built
        // again for the camera. This is why the shadows must be finished before.
        models_->build(*models, frustum, view.eye, ModelPass::View);
        for (const ModelBatches::Run& run : models_->runs()) {
            applyMaterial(run.material);
            models_->draw(run);
            ++stats_.drawCalls;
        }
        stats_.meshDraws += models_->instances();
    }
}

void Renderer::drawSettledOpaque(const ViewSetup& view, const Frustum& frustum) {
    setConstantModel(Mat4{1.0F});
    const auto& batches = statics_->batches();
    // Kept index for index with the batches, so the sorted order can refer back to both. A batch
    // with nothing in view keeps its slot but never enters the order.
    visibleRanges_.resize(batches.size());
    batchOrder_.clear();
    for (size_t i = 0; i < batches.size(); ++i) {
        float nearest = 0.0F;
        auto& [firsts, counts] = visibleRanges_[i];
        if (StaticBatches::visibleNearFirst(batches[i], frustum, view.eye, firsts, counts, nearest))
            batchOrder_.emplace_back(nearest, i);
    }
    // Sorts by distance and then by index, so batches equally near keep the same order from frame
    // to frame.
    std::sort(batchOrder_.begin(), batchOrder_.end());
    for (const auto& [nearest, i] : batchOrder_) {
        const auto& [firsts, counts] = visibleRanges_[i];
        applyMaterial(batches[i].material);
        batches[i].mesh->drawRanges(firsts, counts);
        ++stats_.drawCalls;
        // Counts the visible pieces, though they all go out in a single draw call.
        stats_.meshDraws += static_cast<int>(firsts.size());
    }
}

void Renderer::drawRibbons() {
    // Ribbons on the ground, unlit in their own colour.
    if (world_->lines().empty()) return;
    // A ribbon is a flat strip, so it is drawn whichever way its triangles are wound.
    glDisable(GL_CULL_FACE);
    setConstantModel(Mat4{1.0F});
    GlProgram& p = programs_->use(SceneShading::Unlit, false);
    p.set("uInflate", 0.0F);
    for (const LineRenderer* line : world_->lines()) {
        ribbon_.clear();
        for (const Vec3& v : line->ribbon()) ribbon_.insert(ribbon_.end(), {v.x, v.y, v.z});
        if (ribbon_.empty()) continue;
        p.set("uColour", line->colour);
        ribbonStream_->draw(GL_TRIANGLES, ribbon_);
        ++stats_.meshDraws;
        ++stats_.drawCalls;
    }
}

void Renderer::drawSky(const ViewSetup& view) {
    // The sky where nothing was drawn: at the far plane, behind everything.
    glDisable(GL_CULL_FACE);
    // Depth writes stay off from here through the blended meshes and the points, which are still
    // tested against the opaque scene but do not hide one another. drawView turns them on again.
    glDepthMask(GL_FALSE);
    skyProgram_->use();
    skyProgram_->set("uInvViewProj", glm::inverse(view.projection * view.view));
    skyProgram_->set("uCameraPos", view.eye);
    skyProgram_->set("uSkyTop", sky_.top);
    skyProgram_->set("uSkyHorizon", sky_.horizon);
    skyProgram_->set("uGround", sky_.ground);
    // The three corners have no vertex data, but a core profile still needs a vertex array bound
    // to draw.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

void Renderer::drawBlended() {
    // Blended materials, far to near, without writing depth.
    if (lists_.blended.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    // The matrices go up in the same order as the list, so entry i is instance i. Each entry is a
    // draw of its own, because grouping equal meshes would break the order from far to near.
    blendedModels_.clear();
    for (const BlendedDraw& d : lists_.blended) blendedModels_.push_back(d.model);
    instances_->upload(blendedModels_);
    for (size_t i = 0; i < lists_.blended.size(); ++i) {
        const BlendedDraw& d = lists_.blended[i];
        applyMaterial(d.material);
        d.mesh->drawInstances(*instances_, static_cast<int>(i), 1);
        ++stats_.meshDraws;
        ++stats_.drawCalls;
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

// Collects the points of all sources into two arrays by blend mode and draws each in one call.
// Points are not sorted by distance, and the additive ones go over the others.
void Renderer::drawPoints(const ViewSetup& view, int height) {
    // Particle points from every live point source.
    sprites_.clear();
    pointsNormal_.clear();
    pointsAdditive_.clear();
    for (const PointSource* source : world_->pointSources()) {
        sprites_.clear();
        source->collectPoints(sprites_);
        auto& out = source->additive() ? pointsAdditive_ : pointsNormal_;
        for (const PointSprite& p : sprites_) {
            // Eight floats a point, in the order pointStream_ was set up with; the count in the
            // statistics divides by the same 8.
            out.insert(out.end(), {p.position.x, p.position.y, p.position.z, p.colour.r, p.colour.g,
                                   p.colour.b, p.colour.a, p.size});
        }
    }
    if (pointsNormal_.empty() && pointsAdditive_.empty()) return;
    glEnable(GL_BLEND);
    glEnable(GL_PROGRAM_POINT_SIZE);
    if (!points_)
        points_ = std::make_unique<GlProgram>(shaders::kPointVertex, shaders::kPointFragment);
    points_->use();
    points_->set("uViewProj", view.projection * view.view);
    // The size in pixels of one metre at depth 1, or anywhere in an orthographic view. A top-down
    // picture of 512 pixels with a half extent of 50 has 0.02 in the matrix, giving 512 * 0.02 *
    // 0.5 = 5.12 pixels a metre.
    points_->set("uPixelsPerUnit", static_cast<float>(height) * view.projection[1][1] * 0.5F);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    pointStream_->draw(GL_POINTS, pointsNormal_);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    pointStream_->draw(GL_POINTS, pointsAdditive_);
    stats_.drawCalls += (pointsNormal_.empty() ? 0 : 1) + (pointsAdditive_.empty() ? 0 : 1);
    stats_.points += static_cast<int>((pointsNormal_.size() + pointsAdditive_.size()) / 8);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
}

// Draws one view into the framebuffer bound on entry. prepare() must have run, and the passes
// below must keep their order: the sky fills what the opaque meshes left open, and blended things
// need the finished background behind them.
void Renderer::drawView(const ViewSetup& view, int width, int height) {
    GLint target = 0;
    // Remembered because the shadow pass binds framebuffers of its own.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    if (!world_) {
        clearView(width, height);
        return;
    }
    Mat4 lightViewProj{1.0F};
    const Light* sun = world_->sun();
    const bool shadows = sun && sun->shadows;
    if (shadows) drawShadows(view, width, height, lightViewProj);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    // Cleared only after the shadow pass, with the target bound again; this also sets the viewport
    // to the view's size.
    clearView(width, height);

    // Opaque meshes; every material of a renderer in order, later ones over earlier ones: the
    // settled ones merged per material, the moving ones instanced per mesh and material. Near
    // things first, so the depth test spares the shading of what they hide: the moving
    // renderers (the player and who is about), then the batches by their nearest piece.
    beginSceneView(view, lightViewProj, shadows);
    const Frustum frustum(view.projection * view.view);
    drawMovingOpaque(view, frustum);
    drawSettledOpaque(view, frustum);
    drawRibbons();
    drawSky(view);
    drawBlended();
    drawPoints(view, height);
    // Clearing the depth buffer obeys this mask too, so leaving it off would keep the old depth in
    // the next clear.
    glDepthMask(GL_TRUE);
}

// Finds the texture for a quad and whether its first row is the bottom one. A sprite name is
// looked for among the run-time images, then the top-down pictures, then the image files. What
// cannot be found gets the white texel, so the quad still shows in its own colour.
Renderer::UiTexture Renderer::uiTexture(const UiQuad& quad, const UiDrawList& list) {
    if (quad.texture == UiQuad::Texture::Font) {
        const FontAtlas* atlas = list.font;
        // The upload reads width * height bytes, so an atlas with fewer is refused here.
        if (!atlas || atlas->width <= 0 || atlas->height <= 0 ||
            atlas->alpha.size() <
                static_cast<size_t>(atlas->width) * static_cast<size_t>(atlas->height)) {
            return {white_->id(), false};
        }
        // A new size needs a new texture; a new version of the same size only refreshes the
        // pixels, and an unchanged atlas uploads nothing.
        if (!font_ || font_->width() != atlas->width || font_->height() != atlas->height) {
            font_ = std::make_unique<GlTexture>(atlas->width, atlas->height, GlTexture::Format::R8,
                                                atlas->alpha.data());
            fontVersion_ = atlas->version;
        } else if (fontVersion_ != atlas->version) {
            font_->update(atlas->alpha.data());
            fontVersion_ = atlas->version;
        }
        return {font_->id(), false};
    }
    if (quad.texture == UiQuad::Texture::Sprite) {
        if (auto it = images_.find(quad.sprite); it != images_.end())
            return {it->second->id(), false};
        if (auto it = topDown_.find(quad.sprite); it != topDown_.end())
            return {it->second->colourTexture(), true};
        if (const GlTexture* tex = texture("sprites", quad.sprite)) return {tex->id(), false};
    }
    return {white_->id(), false};
}

// `mode` is 0 for plain colour, 1 for font and 2 for sprite quads, and indexes the kept programs.
GlProgram& Renderer::uiProgram(int mode) {
    // Compiled when first needed: each compile delays the first frame on screen.
    auto& program = ui_[static_cast<size_t>(mode)];
    if (!program) {
        program = std::make_unique<GlProgram>(
            shaders::kUiVertex, "#version 330 core\n#define UI_MODE " + std::to_string(mode) +
                                    "\n" + shaders::kUiFragment);
    }
    return *program;
}

// Draws the quads in list order over whatever is in the bound framebuffer. Depth testing is off,
// so a later quad covers an earlier one.
void Renderer::drawUi(const UiDrawList& list, int width, int height) {
    if (list.quads.empty() || width <= 0 || height <= 0) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // One vertex buffer for the whole list; a draw per run of quads sharing a texture.
    struct Batch {
        unsigned texture;
        int mode;
        int first;
        int count;
    };
    std::vector<float> vertices;
    // Six vertices a quad, eight floats a vertex.
    vertices.reserve(list.quads.size() * 6 * 8);
    std::vector<Batch> batches;
    for (const UiQuad& q : list.quads) {
        int mode =
            q.texture == UiQuad::Texture::Font ? 1 : (q.texture == UiQuad::Texture::Sprite ? 2 : 0);
        const UiTexture sampled = uiTexture(q, list);
        const unsigned tex = sampled.id;
        // A font quad without a usable atlas becomes a plain one, which also lets it join
        // neighbouring plain quads.
        if (mode == 1 && tex == white_->id()) mode = 0;
        // Counted in vertices, not floats: after one quad the array holds 48 floats, so the next
        // starts at vertex 6.
        const int first = static_cast<int>(vertices.size() / 8);
        const Colour& c = q.colour;
        const Vec2 uvCentre = (q.uvMin + q.uvMax) * 0.5F;
        const float turnCos = std::cos(q.uvTurn);
        const float turnSin = std::sin(q.uvTurn);
        auto corner = [&](float x, float y, float u, float v) {
            // Turns the coordinates about the middle of the quad's texture area, leaving the quad
            // itself in place. With the area 0 to 1 and a quarter turn, the corner (0, 0) reads
            // from (1, 0).
            if (q.uvTurn != 0.0F) {
                const Vec2 d = Vec2{u, v} - uvCentre;
                u = uvCentre.x + d.x * turnCos - d.y * turnSin;
                v = uvCentre.y + d.x * turnSin + d.y * turnCos;
            }
            // Flipped after the turn, so a top-down picture turns the same way on screen as an
            // ordinary sprite.
            if (sampled.bottomUp) v = 1.0F - v;
            vertices.insert(vertices.end(), {x, y, u, v, c.r, c.g, c.b, c.a});
        };
        corner(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y);
        corner(q.max.x, q.min.y, q.uvMax.x, q.uvMin.y);
        corner(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y);
        corner(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y);
        corner(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y);
        corner(q.min.x, q.max.y, q.uvMin.x, q.uvMax.y);
        // Only neighbours in the list are joined. Gathering all quads of one texture would change
        // which quad covers which.
        if (!batches.empty() && batches.back().texture == tex && batches.back().mode == mode) {
            batches.back().count += 6;
        } else {
            batches.push_back({tex, mode, first, 6});
        }
    }
    // Uploaded once the list is complete, since the batches are ranges within this one buffer.
    uiStream_->upload(vertices);
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& b : batches) {
        // Bound only now, because looking up textures in the loop above may create or update some
        // and disturb the binding.
        glBindTexture(GL_TEXTURE_2D, b.texture);
        GlProgram& p = uiProgram(b.mode);
        p.use();
        p.set("uScreen", Vec2{static_cast<float>(width), static_cast<float>(height)});
        p.set("uTexture", 0);
        uiStream_->drawRange(GL_TRIANGLES, b.first, b.count);
    }
    stats_.drawCalls += static_cast<int>(batches.size());
    stats_.uiQuads += static_cast<int>(list.quads.size());
    glDisable(GL_BLEND);
}

}  // namespace engine
