#pragma once
// How the game's scripts read and write the persisted integer keys ("currentMission", "NoAd",
// ...). The engine's persisted store is adapted to this as an engine service; tests put an
// in-memory one in its place.
#include <string_view>

namespace engine {
class Engine;
}

namespace game {

class PrefsAccess {
  public:
    virtual ~PrefsAccess() = default;
    // A key never written reads 0.
    virtual int get(std::string_view key) const = 0;
    virtual void set(std::string_view key, int value) = 0;
};

// The engine's prefs service; a SceneError when the engine has none.
PrefsAccess& prefs(engine::Engine& engine);

}  // namespace game
