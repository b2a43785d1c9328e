#pragma once
// Steps an object along the scene's waypoints, one tweened move per press of the A key; a
// press while a move is under way, or after the last waypoint, does nothing.
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class ItweenCameraMovment : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<ItweenCameraMovment>& b);

    std::vector<engine::ObjectRef> waypoints;
    float m_speed = 1.0F;  // NOLINT(readability-identifier-naming): scenes bind to this name.
    engine::ObjectRef player1;
    int i = 0;
    bool moving = false;

    void onStart() override;
    void onFrame() override;
    // Called by the tween when a move has arrived.
    void Done();
};

}  // namespace game
