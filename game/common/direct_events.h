#pragma once
// Named analytics events that scripts send straight to the analytics SDK (objective logs, the
// tutorial's steps, the intro video), each with the single parameter "value" = "true". The
// SDK's adapter is added to the engine as this service; without it the sender stops with one
// error line.
#include <string_view>

namespace engine {
class Engine;
}

namespace game {

class DirectEvents {
  public:
    virtual ~DirectEvents() = default;
    virtual void logEvent(std::string_view name, std::string_view parameter,
                          std::string_view value) = 0;
};

// Sends `name` with "value" = "true"; throws SceneError when no analytics SDK is set up.
void logDirectEvent(engine::Engine& engine, std::string_view name);

}  // namespace game
