#pragma once
// Sends the events scripts log straight to the analytics SDK (objectives, tutorial steps, the
// intro video) through the SDK stand-in.
#include "game/common/direct_events.h"

namespace sdk::analytics {
class Analytics;
}

namespace game {

class AnalyticsDirectEvents : public DirectEvents {
  public:
    explicit AnalyticsDirectEvents(sdk::analytics::Analytics& analytics) : analytics_(analytics) {}
    void logEvent(std::string_view name, std::string_view parameter,
                  std::string_view value) override;

  private:
    sdk::analytics::Analytics& analytics_;
};

}  // namespace game
