#pragma once
// The engine: its clearly named services (console log, type registry, clock, random generator,
// module services such as the persisted store or input), the one scene, and scene loading by
// build index at the end of the frame that asked.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace engine {

struct EngineOptions {
    std::filesystem::path assetsDir = BB_ASSETS_DIR;
    // Where the persisted store and other per-user files live.
    std::filesystem::path dataDir;
    std::uint64_t seed = 1;
    bool headless = true;
    int screenWidth = 1920;
    int screenHeight = 1080;
};

// Reads a scene file into the scene; returns false (after logging why) when it cannot.
using SceneFileLoader = std::function<bool(Scene&, const std::filesystem::path&)>;

class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineOptions& options() const { return options_; }
    ConsoleLog& log() { return log_; }
    TypeRegistry& types() { return types_; }
    Clock& clock() { return clock_; }
    Random& random() { return random_; }
    Scene& scene() { return *scene_; }

    // Module services, one per type, owned by the engine.
    template <class T>
    T* findService() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& service() const {
        if (T* t = findService<T>()) return *t;
        throw SceneError(std::string("no engine service ") + typeid(T).name());
    }
    template <class T>
    T& addService(std::unique_ptr<T> service) {
        T& ref = *service;
        services_[typeid(T)] = std::shared_ptr<void>(std::move(service));
        return ref;
    }

    // Scenes ------------------------------------------------------------------------------
    void setBuildList(std::vector<std::filesystem::path> files) { buildList_ = std::move(files); }
    const std::vector<std::filesystem::path>& buildList() const { return buildList_; }
    void setSceneFileLoader(SceneFileLoader loader) { loader_ = std::move(loader); }
    // Asks for scene `index` at the end of this frame; a bad index logs an error.
    void requestLoad(int buildIndex);
    void requestReload() { requestLoad(scene_->buildIndex()); }
    bool loadPending() const { return pendingLoad_.has_value(); }
    // Loads a scene file now (tests and the runner use this outside a frame).
    bool loadFile(const std::filesystem::path& file, int buildIndex = -1);
    bool loadNow(int buildIndex);

    // Runs one frame `unscaledDt` seconds after the previous one.
    void runFrame(float unscaledDt);
    // Called after each frame (the window draws, tests record).
    void addFrameObserver(std::function<void()> observer) {
        frameObservers_.push_back(std::move(observer));
    }

    // Asked to quit (back key, window closed).
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    EngineOptions options_;
    ConsoleLog log_;
    TypeRegistry types_;
    Clock clock_;
    Random random_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::filesystem::path> buildList_;
    SceneFileLoader loader_;
    std::optional<int> pendingLoad_;
    std::vector<std::function<void()>> frameObservers_;
    bool quitRequested_ = false;
};

}  // namespace engine
