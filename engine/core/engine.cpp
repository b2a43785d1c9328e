/*
 * Drives frames and scene loading. runFrame moves the clock on, runs the scene, flushes destroyed
 * objects and only then does a load asked for through requestLoad, which just stores the index.
 * loadNow and loadFile load at once, and all loads meet in loadScene. inFrame_ separates loads
 * asked for during a frame from outside ones, which are reported to observers.
 */
#include "engine/core/engine.h"

#include <cmath>

namespace engine {

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      scene_(std::make_unique<Scene>(*this)) {}

Engine::~Engine() {
    // The scene's objects detach from module systems and services, which must still exist.
    scene_.reset();
}

// Rounds to the nearest millisecond: a start of 1000 and 0.25 seconds of run time give 1250.
std::int64_t Engine::unixMillis() const {
    return options_.startUnixMillis +
           static_cast<std::int64_t>(std::llround(clock_.now().unscaledTime * 1000.0));
}

bool Engine::validBuildIndex(int buildIndex) {
    if (buildIndex >= 0 && buildIndex < static_cast<int>(buildList_.size())) return true;
    log_.error("no scene with build index " + std::to_string(buildIndex));
    return false;
}

void Engine::notifySceneRequest(const SceneRequest& request) {
    if (inFrame_) return;  // the game's own loads follow from its frames
    for (auto& observer : sceneRequestObservers_) observer(request);
}

void Engine::requestLoad(int buildIndex) {
    notifySceneRequest({SceneRequest::When::AtFrameEnd, buildIndex, {}});
    // The last valid request before the load wins; a bad index leaves an earlier request pending.
    if (validBuildIndex(buildIndex)) pendingLoad_ = buildIndex;
}

bool Engine::loadNow(int buildIndex) {
    notifySceneRequest({SceneRequest::When::Now, buildIndex, {}});
    return validBuildIndex(buildIndex) && loadScene(buildList_[buildIndex], buildIndex);
}

bool Engine::loadFile(const std::filesystem::path& file, int buildIndex) {
    notifySceneRequest({SceneRequest::When::Now, buildIndex, buildIndex < 0 ? file : ""});
    return loadScene(file, buildIndex);
}

bool Engine::loadScene(const std::filesystem::path& file, int buildIndex) {
    if (!loader_) {
        log_.error("no scene loader registered");
        return false;
    }
    scene_->clearForLoad();
    scene_->setIdentity(file.stem().string(), buildIndex);
    const bool ok = loader_(*scene_, file);
    // Comes after a failed load too, when the old scene has already been cleared.
    scene_->notifyLoaded();
    return ok;
}

void Engine::runFrame(float unscaledDt) {
    clock_.advance(unscaledDt);
    for (auto& observer : frameStartObservers_) observer();
    inFrame_ = true;
    scene_->runFrame(clock_.now());
    scene_->flushDestroyed();
    if (pendingLoad_) {
        const int index = *pendingLoad_;
        // Emptied before loading, so a request made while the scene loads is kept for the end of
        // the next frame.
        pendingLoad_.reset();
        loadNow(index);
    }
    // Cleared only after the pending load, so loadNow above reports nothing to the scene request
    // observers.
    inFrame_ = false;
    for (auto& observer : frameObservers_) observer();
}

}  // namespace engine
