/*
 * Forwards each event unchanged to the analytics SDK object, which must outlive this sender.
 */
#include "game/services/analytics/direct_events_sender.h"

#include "sdk/analytics/analytics.h"

namespace game {

void AnalyticsDirectEvents::logEvent(std::string_view name, std::string_view parameter,
                                     std::string_view value) {
    analytics_.logEvent(name, parameter, value);
}

}  // namespace game
