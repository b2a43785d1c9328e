/*
 * Pulses a glow material on the object's renderer. Enabling makes sure there is a second material
 * and starts a sequence, which calls ApplyValue once per interval to move a counter up and down
 * and write the scaled colours. Disabling stops the sequence and cuts the renderer back to its
 * first material, so the next enabling finds one material and adds a new copy.
 */
#include "game/common/animate_outline.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_error.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_renderer.h"

namespace game {

namespace {
constexpr float kFirstStepDelay = 0.5F;
constexpr int kTop = 10;
constexpr float kStepShare = 0.1F;
}  // namespace

void AnimateOutline::reflect(engine::ClassBuilder<AnimateOutline>& b) {
    b.field("glowMaterial", &AnimateOutline::glowMaterial);
    b.field("GlowColor", &AnimateOutline::GlowColor);
    b.field("GlowEmissionColor", &AnimateOutline::GlowEmissionColor);
    b.field("persent", &AnimateOutline::persent);
    b.field("useOut", &AnimateOutline::useOut);
    b.field("time", &AnimateOutline::time);
    b.field("speed", &AnimateOutline::speed);
    b.readOnly("num", &AnimateOutline::counter);
    b.readOnly("Increse", &AnimateOutline::rising);
    b.needs().component("MeshRenderer");
    b.needs().asset("glowMaterial", engine::AssetKind::Material);
}

std::shared_ptr<engine::Material> AnimateOutline::glowTemplate() const {
    std::shared_ptr<engine::Material> material;
    if (auto* library = engine().findService<engine::MaterialLibrary>();
        library && !glowMaterial.empty())
        material = library->load(glowMaterial);
    // A missing library, an empty name and a failed load all end in this one error.
    if (!material) throw engine::SceneError("no glow material '" + glowMaterial + "'");
    return material;
}

void AnimateOutline::onEnable() {
    auto& renderer = object().get<engine::MeshRenderer>();
    std::vector<std::shared_ptr<engine::Material>> materials = renderer.materials();
    // A renderer that already has a second material gets no copy; that material itself is pulsed.
    if (materials.size() == 1) {
        // Each enabling pulses a fresh copy, so pieces sharing the template glow independently.
        g_ = glowTemplate()->copy();
        materials.push_back(g_);
        renderer.setMaterials(materials);
    }
    if (renderer.materials().size() < 2) {
        // The pulse still starts; it has nothing new to animate.
        log().error("AnimateOutline on " + object().path() + ": the renderer has no material 1");
    } else {
        glow_ = renderer.materials()[1];
    }
    startSequence(StartAnimationOutLine());
}

engine::Sequence AnimateOutline::StartAnimationOutLine() {
    co_await engine::waitSeconds(kFirstStepDelay);
    co_await engine::nextFrame();
    for (;;) {
        ApplyValue();
        // The interval is read anew each round, so a changed time applies from the next wait.
        co_await engine::waitSeconds(time);
    }
}

void AnimateOutline::ApplyValue() {
    int step = 0;
    // The counter turns at its ends and stays within 0 to 10: 0, 1, up to 10, then 9, down to 0.
    // At the default 0.05 s a step, the 20 steps take about a second.
    if (num_ >= kTop) {
        Increse_ = false;
        step = -1;
    } else if (num_ <= 0) {
        Increse_ = true;
        step = 1;
    } else {
        step = Increse_ ? 1 : -1;
    }
    num_ += step;
    if (!useOut) return;
    if (!glow_) throw engine::SceneError("no glow material to pulse on " + object().path());
    // With the default settings, counter 5 gives k = 0.5: alpha becomes 0.5 * 0.5 = 0.25, while
    // the emission alpha and the inner glow become 0.5.
    const float k = static_cast<float>(num_) * kStepShare;
    glow_->setColour("_Color", {GlowColor.r, GlowColor.g, GlowColor.b, speed * (persent * k)});
    glow_->setColour("_EmissionColor",
                     {GlowEmissionColor.r, GlowEmissionColor.g, GlowEmissionColor.b, speed * k});
    glow_->setFloat("_GlowInner", speed * k);
}

void AnimateOutline::onDisable() {
    // Without this the old loop could run on beside the one the next enabling starts, and the ramp
    // would move twice per interval.
    stopAllSequences();
    auto* renderer = object().find<engine::MeshRenderer>();
    // The renderer may already be gone when the object is being destroyed.
    if (!renderer || renderer->removed()) return;
    std::vector<std::shared_ptr<engine::Material>> materials = renderer->materials();
    if (materials.size() > 1 && g_)
        materials.erase(std::remove(materials.begin(), materials.end(), g_), materials.end());
    if (materials.empty()) {
        renderer->setMaterials({});
        return;
    }
    renderer->setMaterial(materials.front());
}

}  // namespace game
