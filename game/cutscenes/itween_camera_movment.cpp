/*
 * Moves player1 along the waypoints by tween, while the script's own object is only placed on the
 * first one at start. A key press raises moving and starts the tween, whose completion calls Done
 * by name to allow the next press.
 */
#include "game/cutscenes/itween_camera_movment.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "game/common/component_access.h"
#include "kits/tween/tween.h"

namespace game {

namespace {
constexpr const char* kStepKey = "A";
}

void ItweenCameraMovment::reflect(engine::ClassBuilder<ItweenCameraMovment>& b) {
    b.field("waypoints", &ItweenCameraMovment::waypoints);
    b.field("m_speed", &ItweenCameraMovment::m_speed);
    b.field("player1", &ItweenCameraMovment::player1);
    b.field("i", &ItweenCameraMovment::i);
    b.field("moving", &ItweenCameraMovment::moving);
    b.op("Done", &ItweenCameraMovment::Done);
    b.needs().field("player1").exists();
    b.needs().field("waypoints").entries(1);
}

void ItweenCameraMovment::onStart() {
    object().transform().setPosition(at(waypoints, 0, "waypoints").transform().position());
}

void ItweenCameraMovment::onFrame() {
    // With three waypoints, moves start at i = 0 and 1 and stop at 2. The cast comes before the
    // subtraction, so an empty list gives -1 and returns here.
    if (moving || i >= static_cast<int>(waypoints.size()) - 1) return;
    const engine::Input* input = engine().findService<engine::Input>();
    if (!input || !input->keyPressed(kStepKey)) return;
    engine::SceneObject& next = at(waypoints, static_cast<std::size_t>(i) + 1, "waypoints");
    engine::SceneObject& mover = require(player1, "player1");
    // State changes only after both lookups, so a throw there leaves the step available.
    moving = true;
    ++i;
    kits::moveTo(mover, {
                            {"position", engine::ObjectRef(&next)},
                            {"speed", m_speed},
                            {"easetype", "linear"},
                            {"oncompletetarget", engine::ObjectRef(&object())},
                            {"oncomplete", "Done"},
                        });
}

void ItweenCameraMovment::Done() {
    moving = false;
}

}  // namespace game
