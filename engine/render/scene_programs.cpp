/*
 * Assembles the scene shader variants on demand and hands them out bound, with the view's uniforms
 * in place. beginView only stores the uniforms and raises a counter; use compares that counter
 * with the number kept beside the program, so a variant shared by several materials is given them
 * once per view. beginView has to come before the view's first use.
 */
#include "engine/render/scene_programs.h"

#include <string>

#include "engine/render/gl_objects.h"
#include "engine/render/shaders.h"

namespace engine {

namespace {

// Lit takes entries 0 and 1, Unlit 2 and 3, Glow 4 and 5, which fills the six of variants_:
// another shading needs a larger array.
size_t slot(SceneShading shading, bool textured) {
    return static_cast<size_t>(shading) * 2 + (textured ? 1 : 0);
}

}  // namespace

ScenePrograms::ScenePrograms() = default;
ScenePrograms::~ScenePrograms() = default;

std::string ScenePrograms::fragmentSource(SceneShading shading, bool textured, bool gather) {
    std::string source = "#version 330 core\n";
    if (gather) source += "#extension GL_ARB_texture_gather : enable\n#define SHADOW_GATHER\n";
    if (shading == SceneShading::Glow) source += "#define GLOW\n";
    if (shading == SceneShading::Unlit) source += "#define UNLIT\n";
    if (textured) source += "#define TEXTURED\n";
    return source + shaders::kSceneFragment;
}

void ScenePrograms::setGather(bool gather) {
    if (gather == gather_) return;
    gather_ = gather;
    // This also puts the view number back to 0, so a program recompiled in the middle of a view is
    // given the uniforms again.
    for (Variant& v : variants_) v = {};
}

void ScenePrograms::beginView(const SceneViewUniforms& view) {
    view_ = view;
    ++viewNumber_;
}

GlProgram& ScenePrograms::use(SceneShading shading, bool textured) {
    Variant& v = variants_[slot(shading, textured)];
    if (!v.program) {
        v.program = std::make_unique<GlProgram>(shaders::kSceneVertex,
                                                fragmentSource(shading, textured, gather_));
    }
    v.program->use();
    if (v.view != viewNumber_) {
        applyView(*v.program);
        v.view = viewNumber_;
    }
    return *v.program;
}

void ScenePrograms::applyView(GlProgram& p) const {
    p.set("uViewProj", view_.viewProj);
    p.set("uLightViewProj", view_.lightViewProj);
    p.set("uCameraPos", view_.eye);
    p.set("uSkyTop", view_.skyTop);
    p.set("uGround", view_.ground);
    p.set("uFogColour", view_.fogColour);
    p.set("uFogDensity", view_.fogDensity);
    p.set("uSunDir", view_.sunDir);
    p.set("uSunColour", view_.sunColour);
    p.set("uShadows", view_.shadows ? 1 : 0);
    p.set("uShadowMap", view_.shadowUnit);
    p.set("uTexture", view_.textureUnit);
}

}  // namespace engine
