#include "game/frontend/progress_bar.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/common/prefs.h"

namespace game {

void ProgressBar::onStart() {
    const int won = prefs(engine()).get("currentMission");
    engine::SceneObject& bar = object();
    for (size_t i = 1; i < bar.childCount(); ++i) bar.child(i).setActive(false);
    // More missions won than marks is a scene error: child() names the missing mark.
    for (int i = 1; i <= won; ++i) bar.child(static_cast<size_t>(i)).setActive(true);
}

}  // namespace game
