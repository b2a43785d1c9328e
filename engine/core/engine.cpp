#include "engine/core/engine.h"

namespace engine {

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      scene_(std::make_unique<Scene>(*this)) {}

Engine::~Engine() {
    // The scene's objects detach from module systems and services, which must still exist.
    scene_.reset();
}

void Engine::requestLoad(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        log_.error("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    pendingLoad_ = buildIndex;
}

bool Engine::loadNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        log_.error("no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    return loadFile(buildList_[buildIndex], buildIndex);
}

bool Engine::loadFile(const std::filesystem::path& file, int buildIndex) {
    if (!loader_) {
        log_.error("no scene loader registered");
        return false;
    }
    scene_->clearForLoad();
    scene_->setIdentity(file.stem().string(), buildIndex);
    const bool ok = loader_(*scene_, file);
    scene_->notifyLoaded();
    return ok;
}

void Engine::runFrame(float unscaledDt) {
    clock_.advance(unscaledDt);
    scene_->runFrame(clock_.now());
    scene_->flushDestroyed();
    if (pendingLoad_) {
        const int index = *pendingLoad_;
        pendingLoad_.reset();
        loadNow(index);
    }
    for (auto& observer : frameObservers_) observer();
}

}  // namespace engine
