#include "game/services/ads/register.h"

#include "engine/core/engine.h"
#include "engine/replay/start_values.h"
#include "game/services/ads/ad_manager.h"
#include "sdk/ads/mobile_ads.h"

namespace game {

void registerAdsScripts(engine::Engine& engine) {
    engine.types().add<adManager>("adManager");
    // The player's consent answer decides whether the consent form covers the game, so a
    // recording keeps it and a replay starts from it.
    if (auto* ads = engine.findService<sdk::ads::MobileAds>()) {
        engine::StartValues::of(engine).add(
            "ads-consent", [ads] { return static_cast<int>(ads->consent().answer()); },
            [ads](int answer) {
                if (answer >= 0 && answer <= static_cast<int>(sdk::ads::ConsentAnswer::Declined))
                    ads->consent().restoreAnswer(static_cast<sdk::ads::ConsentAnswer>(answer));
            });
    }
}

}  // namespace game
