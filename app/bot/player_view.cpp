/*
 * Turns the scene as the last frame left it into what the bot decides from. refresh() rebuilds a
 * snapshot of texts, reachable buttons and the video flag, and shows() and button() answer from it
 * until the next refresh. Positions, rectangles and the view direction are instead looked up in
 * the live scene on each call. Stillness joins the two: stillFor() starts watching an object, and
 * refresh() restarts or drops its timer.
 */
#include "app/bot/player_view.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "engine/video/video_player.h"

namespace app::bot {

namespace {

const engine::Label* liveLabel(const engine::SceneObject& object) {
    const auto* label = object.find<engine::Label>();
    return label && label->live() && !label->text().empty() ? label : nullptr;
}

// A button's caption: its own label, else the first labelled child's.
std::string captionOf(const engine::SceneObject& object) {
    if (const auto* label = liveLabel(object)) return label->text();
    // Direct children only: a label nested deeper leaves the caption empty, and refresh() then
    // lists no button.
    for (const auto& child : object.children()) {
        if (!child->activeInHierarchy()) continue;
        if (const auto* label = liveLabel(*child)) return label->text();
    }
    return {};
}

}  // namespace

namespace {
// Moving less than this between two looks is standing still.
constexpr float kStillDistance = 0.01F;
}  // namespace

double PlayerView::now() const {
    // Game time: while an ad or the pause holds the farm, nothing in it is "still" by choice.
    return engine_.clock().now().time;
}

void PlayerView::refresh() {
    // A watched object that is gone or hidden loses its entry, so its stillness starts again from
    // zero. The distance is taken from the last counted move, not the last refresh, so slow creep
    // adds up: at 0.004 m per refresh, the third one reaches 0.012 m and restarts the timer.
    for (auto it = watched_.begin(); it != watched_.end();) {
        const auto at = positionOf(it->first);
        if (!at) {
            it = watched_.erase(it);
            continue;
        }
        if (glm::distance(*at, it->second.at) > kStillDistance) it->second = {*at, now()};
        ++it;
    }
    texts_.clear();
    buttons_.clear();
    video_ = false;
    engine_.scene().visit([&](engine::SceneObject& o) {
        if (video_ || !o.activeInHierarchy()) return;
        for (const engine::VideoPlayer* p : o.findAll<engine::VideoPlayer>()) {
            // A live player without a picture does not count.
            if (p->live() && !p->frame().empty()) video_ = true;
        }
    });
    const auto* ui = engine_.scene().system<engine::UiSystem>();
    if (!ui) return;
    for (const auto& element : ui->laidOut()) {
        // Texts are collected before the hit test, so a covered label still satisfies shows().
        if (const auto* label = liveLabel(*element.object)) texts_.push_back(label->text());
        // Only what a finger on the centre would reach: a covered button is not there.
        if (ui->hitTest(element.rect.centre()) != element.object) continue;
        const std::string caption = captionOf(*element.object);
        if (!caption.empty()) buttons_.push_back({caption, element.rect});
    }
}

// A case-sensitive substring match within one label; text split over two labels is not found.
bool PlayerView::shows(std::string_view text) const {
    for (const auto& t : texts_) {
        if (t.find(text) != std::string::npos) return true;
    }
    return false;
}

// The pointer leads into buttons_, so it must not be kept past the next refresh(). With duplicate
// captions the first laid out wins.
const SeenButton* PlayerView::button(std::string_view text) const {
    for (const auto& b : buttons_) {
        if (b.text == text) return &b;
    }
    return nullptr;
}

std::optional<engine::ScreenRect> PlayerView::rectOf(std::string_view path) const {
    const auto* ui = engine_.scene().system<engine::UiSystem>();
    engine::SceneObject* object = visibleObject(path);
    if (!ui || !object) return std::nullopt;
    return ui->rectOf(*object);
}

engine::SceneObject* PlayerView::visibleObject(std::string_view path) const {
    // Of several objects on one path (a template and the copy made of it), the one standing in
    // the farm is what a player sees.
    const size_t slash = path.find('/');
    // For "Yard/Dog/Head" the root must be named "Yard" and "Dog/Head" is searched below it. An
    // inactive match does not end the search; the next root of that name is tried.
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : engine_.scene().roots()) {
        if (root->name() != head) continue;
        engine::SceneObject* object = slash == std::string_view::npos
                                          ? root.get()
                                          : root->findDescendant(path.substr(slash + 1));
        if (object && object->activeInHierarchy()) return object;
    }
    return nullptr;
}

std::optional<engine::Vec3> PlayerView::positionOf(std::string_view path) const {
    const engine::SceneObject* object = visibleObject(path);
    if (!object) return std::nullopt;
    return object->transform().position();
}

// The first call starts the timer and returns 0. If the object is first asked about at 10 s and
// refresh() sees it move at 12 s, a call at 15.5 s returns 3.5.
double PlayerView::stillFor(std::string_view path) const {
    const auto at = positionOf(path);
    if (!at) return 0.0;
    auto it = watched_.find(path);
    if (it == watched_.end()) it = watched_.emplace(std::string(path), Watched{*at, now()}).first;
    return now() - it->second.since;
}

bool PlayerView::fallen(std::string_view path) const {
    const engine::SceneObject* object = visibleObject(path);
    constexpr float kCos45 = 0.70710678F;
    // The y of the unit up vector is the cosine of the lean: 30 degrees gives 0.87 and still
    // stands, 60 degrees gives 0.5 and has fallen. A missing object is not fallen.
    return object && object->transform().up().y < kCos45;
}

engine::Vec3 PlayerView::viewForward() const {
    const engine::Camera* camera = engine::drawingCamera(engine_.scene());
    if (!camera) return engine::Vec3{0.0F, 0.0F, 1.0F};
    engine::Vec3 f = camera->object().transform().forward();
    // Dropping the pitch shortens the vector, so it is scaled back to unit length: (0, -0.8, 0.6)
    // becomes (0, 0, 1). A view straight down leaves almost nothing to divide by, hence the +z
    // fallback.
    f.y = 0.0F;
    const float length = std::sqrt(f.x * f.x + f.z * f.z);
    return length < 1e-5F ? engine::Vec3{0.0F, 0.0F, 1.0F} : f / length;
}

engine::Vec2 PlayerView::screenSize() const {
    if (const auto* input = engine_.findService<engine::Input>())
        return {static_cast<float>(input->screenWidth()),
                static_cast<float>(input->screenHeight())};
    return {static_cast<float>(engine_.options().screenWidth),
            static_cast<float>(engine_.options().screenHeight)};
}

}  // namespace app::bot
