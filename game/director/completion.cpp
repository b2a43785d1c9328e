// The end of a level: a safe zone (or the tutorial) reports completion, the next mission is
// stored at once and the level-complete panel shows; its buttons reload the farm for the next
// mission, the same one, or the one just won. The last mission ends with the video instead.
#include <algorithm>

#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/persist/int_store.h"
#include "game/common/component_access.h"
#include "game/common/direct_events.h"
#include "game/common/script_access.h"
#include "game/director/game_manager.h"

namespace game {

void GameManager::GameComplete() {
    if (!missionCompleteCheck) return;
    if (!require(Fire, "Fire").activeInHierarchy()) return;
    setActive(Video, "Video", true);
    logObjective("Level_11_StorageBurn_End");
    setActive(GameScence, "GameScence", false);
    logObjective("Level_11_StorgeRoom_Burn_Target_Complete");
    callLater("Home", 10.0F);
}

void GameManager::LevelComplete() {
    if (!missionCompleteCheck) {
        // Reached a safe zone with the farmer after him but the objective still open: the
        // chase is dropped and the mission goes on.
        farmerChaseButMissionComp = false;
        callFarmer("ResetPosition");
        LevelCompleteBtnsEnables();
        return;
    }
    // A second report in the same scene would move the stored mission on again.
    if (levelWon_) return;
    levelWon_ = true;

    playAudio(object().child(2));
    ++currentMission;
    setActive(map, "map", false);
    if (currentMission == 1) {
        storeMission(1);
        callFarmer("ExitChasing");
        setActive(Famer, "Famer", false);
        callDog(0, "DisbleHowling");
        callDog(1, "DisbleHowling");
        setAllActive(dogTriggerZone, "dogTriggerZone", false);
        reportToAnalytics("EndLevelEvent", 1);
    } else if (currentMission == 2 || currentMission == 3) {
        storeMission(currentMission);
        callFarmer("ExitChasing");
        setActive(Famer, "Famer", false);
        reportToAnalytics("EndLevelEvent", currentMission);
    } else if (currentMission >= 4 && currentMission <= 10) {
        storeMission(currentMission);
        setActive(Famer, "Famer", false);
        reportToAnalytics("EndLevelEvent", currentMission);
    }
    setActive(levelCompletePanel, "levelCompletePanel", true);
    setActive(AnimalsParentObj, "AnimalsParentObj", false);
    at(Dogs, 0, "Dogs").setActive(false);
    at(Dogs, 1, "Dogs").setActive(false);
    LevelCompleteBtnsEnables();
}

void GameManager::LevelCompleteBtnsEnables() {
    setAllActive(levelCompleteBtn, "levelCompleteBtn", true);
}

void GameManager::LOadlevel(int a) {
    if (!leaveOnce()) return;
    if (a != 1) reportToAnalytics("RestartLevel", currentMission);
    playAudio(object().child(0));
    engine().requestReload();
}

void GameManager::ReplayLevel() {
    // After a won level the stored index has already moved on, so one back is the mission just
    // won. A stored 0 (nothing won yet) replays mission 0 rather than storing -1, for which
    // start-up would set nothing up.
    if (!leaveOnce()) return;
    const int stored = engine().service<engine::IntStore>().get("currentMission");
    const int replay = std::max(stored - 1, 0);
    currentMission = replay;
    reportToAnalytics("RestartLevel", replay);
    storeMission(replay);
    engine().requestLoad(1);
}

bool GameManager::leaveOnce() {
    if (leaving_) return false;
    leaving_ = true;
    return true;
}

void GameManager::storeMission(int index) {
    engine().service<engine::IntStore>().set("currentMission", index);
}

void GameManager::reportToAnalytics(const char* op, int id) {
    callInstance(scene(), "FireBaseHandle", op, engine::Value(id));
}

void GameManager::logObjective(const char* eventName) {
    logDirectEvent(engine(), eventName);
}

}  // namespace game
