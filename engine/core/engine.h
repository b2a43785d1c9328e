#pragma once
// The engine: its clearly named services (console log, type registry, clock, random generator,
// module services such as the persisted store or input), the one scene, and scene loading by
// build index at the end of the frame that asked.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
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
    // The time of day at the run's start, in Unix milliseconds. Windowed runs set the system
    // clock's; headless runs keep 0, and a replay takes its recording's.
    std::int64_t startUnixMillis = 0;
};

// A scene change asked for from outside the frame loop (the app opening its first scene, a
// runner's load command), as opposed to the loads the game asks for during its frames.
struct SceneRequest {
    enum class When { AtFrameEnd, Now };
    When when = When::Now;
    int buildIndex = -1;
    std::filesystem::path file;  // a scene file outside the build list (build index -1)
    bool operator==(const SceneRequest&) const = default;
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

    // The time of day as this run tells it (Unix milliseconds): its start plus its unscaled
    // time. Records the game keeps (analytics event times) read it instead of the system clock,
    // so a seeded headless run and a replay write the same records every time.
    std::int64_t unixMillis() const;

    // Module services, one per type, owned by the engine.
    template <class T>
    T* findService() const {
        // Asked for many times a frame: type names compared by address before any hashing.
        for (const auto& [name, service] : serviceIndex_) {
            if (name == typeid(T).name()) return static_cast<T*>(service);
        }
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
        std::erase_if(serviceIndex_,
                      [](const auto& e) { return std::strcmp(e.first, typeid(T).name()) == 0; });
        serviceIndex_.emplace_back(typeid(T).name(), &ref);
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
    // Called as each frame starts: the clock has moved on, nothing of the frame has run yet.
    void addFrameStartObserver(std::function<void()> observer) {
        frameStartObservers_.push_back(std::move(observer));
    }
    // Called for every scene change asked for from outside the frame loop, before it is done.
    void addSceneRequestObserver(std::function<void(const SceneRequest&)> observer) {
        sceneRequestObservers_.push_back(std::move(observer));
    }

    // Asked to quit (back key, window closed).
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    void notifySceneRequest(const SceneRequest& request);
    bool loadScene(const std::filesystem::path& file, int buildIndex);
    bool validBuildIndex(int buildIndex);

    EngineOptions options_;
    ConsoleLog log_;
    TypeRegistry types_;
    Clock clock_;
    Random random_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::pair<const char*, void*>> serviceIndex_;  // by type name, for look-ups
    std::unique_ptr<Scene> scene_;
    std::vector<std::filesystem::path> buildList_;
    SceneFileLoader loader_;
    std::optional<int> pendingLoad_;
    std::vector<std::function<void()>> frameObservers_;
    std::vector<std::function<void()>> frameStartObservers_;
    std::vector<std::function<void(const SceneRequest&)>> sceneRequestObservers_;
    bool inFrame_ = false;
    bool quitRequested_ = false;
};

}  // namespace engine
