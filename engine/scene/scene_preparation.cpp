/*
 * Holds at most one scene build and advances it in the late stage of each frame, until a load
 * takes it over or the current scene ends. The build and its index are set and dropped together,
 * so asking about an index is true only while its build exists.
 */
#include "engine/scene/scene_preparation.h"

#include "engine/core/engine.h"
#include "engine/core/file_text.h"
#include "engine/scene/scene_file.h"

namespace engine {

ScenePreparation::ScenePreparation(Engine& engine)
    : SceneSystem(stageSet(FrameStage::Late)), engine_(engine) {}

ScenePreparation::~ScenePreparation() = default;

void ScenePreparation::prepare(int buildIndex) {
    const auto& list = engine_.buildList();
    // Dropped before any check, so a failed request also ends the earlier preparation.
    build_.reset();
    buildIndex_ = -1;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        engine_.log().error("cannot prepare scene " + std::to_string(buildIndex) +
                            ": no such build index");
        return;
    }
    const auto& file = list[static_cast<std::size_t>(buildIndex)];
    std::string why;
    const auto text = readFileText(file, why);
    if (!text) {
        engine_.log().error("cannot prepare " + file.string() + " (" + why + ")");
        return;
    }
    build_ = std::make_unique<SceneBuild>(engine_.scene(), *text);
    buildIndex_ = buildIndex;
    file_ = file;
}

bool ScenePreparation::preparing(int buildIndex) const {
    return build_ && buildIndex_ == buildIndex;
}

float ScenePreparation::progress() const {
    return build_ ? build_->progress() : 0.0F;
}

void ScenePreparation::frameStage(FrameStage stage, const FrameTime& /*time*/) {
    if (stage != FrameStage::Late || !build_) return;
    // The limit counts from what is already built: at 240 objects this frame stops at 360, or
    // sooner when step() returns false.
    const std::size_t until = build_->objectsBuilt() + kObjectsPerFrame;
    while (build_->objectsBuilt() < until && build_->step()) {
    }
}

void ScenePreparation::sceneEnding() {
    build_.reset();
    buildIndex_ = -1;
}

std::unique_ptr<SceneBuild> ScenePreparation::take(const std::filesystem::path& file) {
    std::unique_ptr<SceneBuild> build = std::move(build_);
    // Compared before file_ is cleared. A build for another file is destroyed on return.
    const bool same = build && file == file_;
    buildIndex_ = -1;
    file_.clear();
    return same ? std::move(build) : nullptr;
}

}  // namespace engine
