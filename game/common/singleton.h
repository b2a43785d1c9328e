#pragma once
// A generic base for scripts the game needs exactly one of, reachable without a scene
// reference: a script X derives from Singleton<X>, and Singleton<X>::Instance(engine) finds the
// X the scene holds or, when there is none, creates one on a new object that survives scene
// loads. Once any Singleton<X> script has been destroyed no instance is handed out again.
// The state is held per engine and per type; X must be registered with the engine's types.
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/script.h"

namespace game {

template <class T>
class Singleton : public engine::Script {
  public:
    static T* Instance(engine::Engine& engine);

    // Public so that a subclass that handles its own destruction still passes it on.
    void onDestroy() override;

  private:
    struct State {
        T* instance = nullptr;
        // Recursive: a created T may ask for Instance while it is being created.
        std::recursive_mutex lock;
        bool applicationIsQuitting = false;
    };
    static State& state(engine::Engine& engine);
    static std::string typeName(engine::Engine& engine);
};

template <class T>
typename Singleton<T>::State& Singleton<T>::state(engine::Engine& engine) {
    if (auto* s = engine.findService<State>()) return *s;
    return engine.addService(std::make_unique<State>());
}

template <class T>
std::string Singleton<T>::typeName(engine::Engine& engine) {
    const engine::ClassInfo* info = engine.types().find(typeid(T));
    return info ? info->name : typeid(T).name();
}

template <class T>
T* Singleton<T>::Instance(engine::Engine& engine) {
    static_assert(std::is_base_of_v<Singleton<T>, T>, "T must derive from Singleton<T>");
    State& s = state(engine);
    if (s.applicationIsQuitting) {
        engine.log().warning("[Singleton] Instance '" + typeName(engine) +
                             "' already destroyed on application quit. Won't create again - "
                             "returning null.");
        return nullptr;
    }
    std::lock_guard guard(s.lock);
    if (s.instance) return s.instance;
    const std::vector<T*> found = engine.scene().findScripts<T>();
    s.instance = found.empty() ? nullptr : found.front();
    if (found.size() > 1) {
        engine.log().error(
            "[Singleton] Something went really wrong  - there should never be more than 1 "
            "singleton! Reopenning the scene might fix it.");
        return s.instance;
    }
    if (!s.instance) {
        const std::string name = typeName(engine);
        engine::SceneObject& holder = engine.scene().createObject(name + " (Singleton)");
        holder.keepAcrossLoads();
        s.instance = &holder.add<T>();
        engine.log().info("[Singleton] An instance of " + name + " is needed in the scene, so '" +
                          holder.name() + "' was created and marked to survive scene loads.");
    } else {
        engine.log().info("[Singleton] Using instance already created: " +
                          s.instance->object().name());
    }
    return s.instance;
}

template <class T>
void Singleton<T>::onDestroy() {
    State& s = state(engine());
    s.applicationIsQuitting = true;
    // A destroyed script counts as none.
    if (s.instance == static_cast<engine::Script*>(this)) s.instance = nullptr;
}

}  // namespace game
