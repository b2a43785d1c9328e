/*
 * Fills an engine's type registry with simple component classes, looking each name up first so
 * that a class already there is kept.
 */
#include "tests/support/engine_stand_ins.h"

namespace standin {

namespace {
template <class T>
void addIfMissing(engine::TypeRegistry& types, const char* name, const char* kind) {
    if (!types.find(name)) types.add<T>(name, kind);
}
}  // namespace

// The lookup sees only classes registered before this call, so real modules have to be registered
// first to take precedence.
void registerEngineStandIns(engine::Engine& engine) {
    auto& types = engine.types();
    addIfMissing<Label>(types, "Label", "label");
    addIfMissing<AudioSource>(types, "AudioSource", "audio");
    addIfMissing<Camera>(types, "Camera", "camera");
    addIfMissing<Animator>(types, "Animator", "animator");
    addIfMissing<NavAgent>(types, "NavAgent", "agent");
    addIfMissing<NavObstacle>(types, "NavObstacle", "obstacle");
    addIfMissing<BoxCollider>(types, "BoxCollider", "collider");
    addIfMissing<MapMarker>(types, "MapMarker", "marker");
}

}  // namespace standin
