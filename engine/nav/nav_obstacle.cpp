/*
 * Forwards a box's life cycle and shape changes to the scene's NavWorld, which owns the placement
 * and sets registered_ and ref_. Each call copes with a scene that has no such system.
 */
#include "engine/nav/nav_obstacle.h"

#include "engine/core/scene.h"
#include "engine/nav/nav_world.h"

namespace engine {

// Bound through the setters, because writing the fields directly would skip reshape() and leave
// the old box in the mesh.
void NavObstacle::reflect(ClassBuilder<NavObstacle>& b) {
    b.property("size", &NavObstacle::size, &NavObstacle::setSize)
        .property("centre", &NavObstacle::centre, &NavObstacle::setCentre);
}

NavWorld* NavObstacle::world() const {
    return scene().system<NavWorld>();
}

void NavObstacle::setSize(Vec3 size) {
    size_ = size;
    reshape();
}

void NavObstacle::setCentre(Vec3 centre) {
    centre_ = centre;
    reshape();
}

void NavObstacle::reshape() {
    if (!registered_) return;
    if (NavWorld* w = world()) {
        // Removing clears ref_ and registered_; without that, addObstacle() would take the box as
        // already placed.
        w->removeObstacle(*this);
        w->addObstacle(*this);
    }
}

void NavObstacle::wentLive() {
    if (NavWorld* w = world()) w->addObstacle(*this);
}

void NavObstacle::wentDormant() {
    if (NavWorld* w = world()) w->removeObstacle(*this);
}

void NavObstacle::detached() {
    // Nothing is left to undo when wentDormant() has already taken the box out.
    if (NavWorld* w = world(); w && registered_) w->removeObstacle(*this);
}

}  // namespace engine
