#pragma once
// What a player sees of the game, read once per frame: the texts and buttons on screen (a
// button counts only where a finger on its centre would reach it), where things stand in the
// farm, the direction the drawn view looks, and whether a video fills the screen. The bot
// decides from this alone.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/screen_rect.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app::bot {

struct SeenButton {
    std::string text;
    engine::ScreenRect rect;
};

class PlayerView {
  public:
    explicit PlayerView(engine::Engine& engine) : engine_(engine) {}

    // Reads the screen as the last frame left it.
    void refresh();

    const std::vector<std::string>& texts() const { return texts_; }
    const std::vector<SeenButton>& buttons() const { return buttons_; }
    // A text on screen that contains `text`.
    bool shows(std::string_view text) const;
    // A reachable button whose label is exactly `text`.
    const SeenButton* button(std::string_view text) const;
    // The rectangle of a screen element by its path, while it is drawn.
    std::optional<engine::ScreenRect> rectOf(std::string_view path) const;
    // A full-screen video is on screen (playing, or holding its last picture).
    bool showsVideo() const { return video_; }

    // Where an object of the farm stands; nullopt when it is gone or hidden.
    std::optional<engine::Vec3> positionOf(std::string_view path) const;
    // Seconds of game time since the object last moved (more than a centimetre), counted from
    // the first time it is asked about; 0 while it is gone or hidden.
    double stillFor(std::string_view path) const;
    // The object leans more than 45 degrees from upright (it has been knocked over).
    bool fallen(std::string_view path) const;
    // The drawn view's forward direction on the ground (unit length; +z when there is no view).
    engine::Vec3 viewForward() const;
    engine::Vec2 screenSize() const;

  private:
    engine::SceneObject* visibleObject(std::string_view path) const;

    struct Watched {
        engine::Vec3 at;
        double since = 0.0;
    };
    double now() const;

    engine::Engine& engine_;
    std::vector<std::string> texts_;
    std::vector<SeenButton> buttons_;
    bool video_ = false;
    // Objects asked about by stillFor, where each was when it last moved; kept up by refresh.
    mutable std::map<std::string, Watched, std::less<>> watched_;
};

}  // namespace app::bot
