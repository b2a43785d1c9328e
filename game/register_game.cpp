#include "game/register_game.h"

#include "engine/core/engine.h"
#include "game/player/register.h"
#include "game/services/ads/register.h"
#include "game/services/analytics/register.h"
#include "game/zones/register.h"
#include "sdk/ads/register.h"
#include "sdk/analytics/register.h"

namespace game {

void registerGame(engine::Engine& engine) {
    // The platform SDK stand-ins first: the service scripts bind to them.
    sdk::ads::registerAdsSdk(engine);
    sdk::analytics::registerAnalyticsSdk(engine);
    registerAdsScripts(engine);
    registerAnalyticsScripts(engine);
    registerPlayerScripts(engine);
    registerZoneScripts(engine);
}

}  // namespace game
