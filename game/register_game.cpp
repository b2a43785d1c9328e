/*
 * Fills the engine with script types and services in a fixed order: kits, then SDKs, then the
 * game's own groups, and last three scripts added one by one. Adding a script class means adding
 * it to its group's register function or to the list at the end.
 */
#include "game/register_game.h"

#include "engine/core/engine.h"
#include "game/characters/register.h"
#include "game/common/animate_outline.h"
#include "game/cutscenes/register.h"
#include "game/director/ios_review_request.h"
#include "game/director/register.h"
#include "game/frontend/register.h"
#include "game/player/register.h"
#include "game/sandbox/pause_toggle.h"
#include "game/services/ads/register.h"
#include "game/services/analytics/direct_events_sender.h"
#include "game/services/analytics/register.h"
#include "game/settings/register.h"
#include "game/tutorial/register.h"
#include "game/zones/register.h"
#include "kits/character/register.h"
#include "kits/minimap/register.h"
#include "kits/touch/register.h"
#include "kits/tween/tween.h"
#include "sdk/ads/register.h"
#include "sdk/analytics/register.h"

namespace game {

void registerGame(engine::Engine& engine) {
    // The gameplay kits and the platform SDK stand-ins first: the game's scripts build on them.
    kits::registerTouchKit(engine);
    kits::registerCharacterKit(engine);
    kits::registerMinimapKit(engine);
    kits::registerTweenKit(engine);
    // The platform SDK stand-ins next: the service scripts bind to them.
    sdk::ads::registerAdsSdk(engine);
    auto& analytics = sdk::analytics::registerAnalyticsSdk(engine);
    // The sender is built on the reference that registerAnalyticsSdk returns, so it cannot move
    // above that call. It is stored under the DirectEvents type, which is the type to look it up
    // by.
    engine.addService<DirectEvents>(std::make_unique<AnalyticsDirectEvents>(analytics));
    registerAdsScripts(engine);
    registerAnalyticsScripts(engine);
    registerPlayerScripts(engine);
    registerZoneScripts(engine);
    registerTutorialScripts(engine);
    registerFrontendScripts(engine);
    registerCharacterScripts(engine);
    registerCutSceneScripts(engine);
    registerDirectorScripts(engine);
    registerSettingsScripts(engine);

    auto& types = engine.types();
    // These three are added directly rather than through a group function, each under its own
    // string name.
    types.add<iOSReviewRequest>("iOSReviewRequest");
    types.add<PauseToggle>("PauseToggle");
    types.add<AnimateOutline>("AnimateOutline");
}

}  // namespace game
