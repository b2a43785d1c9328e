#include "game/zones/safe_zone.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/common/director.h"
#include "game/common/prefs.h"

namespace game {

namespace {
constexpr int kLastMission = 10;
}

void SafeZone::onOverlapStart(engine::Collider& other) {
    if (checker || levelWon_) return;
    const bool player = other.object().hasTag("Player");
    if (prefs(engine()).get("currentMission") != kLastMission) {
        if (!player) return;
        log().info("levelClear");
        checker = true;
        // Without the objective done the director only lets the player escape the chase; the
        // level can still be won here later.
        levelWon_ = engine::toBool(directorField(GM, "missionCompleteCheck"));
        callDirector(GM, &Director::LevelComplete);
        return;
    }
    if (!player) return;
    if (!require(engine::toObject(directorField(GM, "Fire")), "Fire").activeInScene()) return;
    log().info("sfafasdfas.fasdfasdf");
    setDirectorField(GM, "missionCompleteCheck", true);
    callDirector(GM, &Director::GameComplete);
}

void SafeZone::onOverlapStop(engine::Collider& /*other*/) {
    checker = false;
}

}  // namespace game
