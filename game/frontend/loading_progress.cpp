/*
 * Empties the bar, asks the scene preparation to build the chosen scene ahead of time, and then
 * copies its progress into the bar's fill each frame. Without a preparation system the bar simply
 * stays empty.
 */
#include "game/frontend/loading_progress.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/scene/scene_preparation.h"
#include "engine/ui/image.h"
#include "game/common/component_access.h"

namespace game {

namespace {
// Throws with the object's path when the image is missing, so the faulty scene object can be
// found.
engine::Image& imageOn(engine::SceneObject& object) {
    auto* image = object.find<engine::Image>();
    if (!image) throw engine::SceneError("no Image on " + object.path());
    return *image;
}
}  // namespace

void LoadingProgress::reflect(engine::ClassBuilder<LoadingProgress>& b) {
    b.field("bar", &LoadingProgress::bar);
    b.field("sceneIndex", &LoadingProgress::sceneIndex);
    b.needs().field("bar").component("Image");
}

void LoadingProgress::onStart() {
    imageOn(require(bar, "bar")).setFillAmount(0.0F);
    if (auto* preparation = scene().system<engine::ScenePreparation>())
        preparation->prepare(sceneIndex);
}

void LoadingProgress::onFrame() {
    const auto* preparation = scene().system<engine::ScenePreparation>();
    // Once preparation is no longer running, the bar keeps the last fill it was given.
    if (!preparation || !preparation->preparing(sceneIndex)) return;
    imageOn(require(bar, "bar")).setFillAmount(preparation->progress());
}

}  // namespace game
