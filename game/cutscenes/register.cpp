/*
 * Adds the cut-scene script classes to the engine's type registry under their string names.
 */
#include "game/cutscenes/register.h"

#include "engine/core/engine.h"
#include "game/cutscenes/cut_scene_relays.h"
#include "game/cutscenes/horse_cut_scence.h"
#include "game/cutscenes/itween_camera_movment.h"

namespace game {

void registerCutSceneScripts(engine::Engine& engine) {
    auto& types = engine.types();
    // This name must stay equal to HorseCutSceneStart::kScriptName, which callers of that role
    // use.
    types.add<HorseCutScence>("HorseCutScence");
    types.add<ItweenCameraMovment>("ItweenCameraMovment");
    types.add<DogScenceEvnts>("DogScenceEvnts");
    types.add<TentMisisonCutScene>("TentMisisonCutScene");
    types.add<TractorLevelCutSence>("TractorLevelCutSence");
}

}  // namespace game
