#include "game/director/pointer.h"

#include "engine/core/scene_object.h"
#include "game/common/component_access.h"

namespace game {

void pointer::reflect(engine::ClassBuilder<pointer>& b) {
    b.field("safeHouse", &pointer::safeHouse);
    b.needs().field("safeHouse").exists();
}

void pointer::onFrame() {
    object().transform().lookAt(require(safeHouse, "safeHouse").transform().position());
}

}  // namespace game
