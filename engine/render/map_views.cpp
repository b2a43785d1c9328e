/*
 * Keeps at most one request per owner, matched by address. A dormant owner's request stays stored
 * and counts again once the owner is live.
 */
#include "engine/render/map_views.h"

#include <algorithm>
#include <utility>

#include "engine/core/component.h"

namespace engine {

void MapViews::request(MapViewRequest request) {
    auto same = std::find_if(requests_.begin(), requests_.end(),
                             [&](const MapViewRequest& r) { return r.owner == request.owner; });
    if (same != requests_.end()) {
        *same = std::move(request);
    } else {
        requests_.push_back(std::move(request));
    }
}

void MapViews::withdraw(const Component& owner) {
    std::erase_if(requests_, [&](const MapViewRequest& r) { return r.owner == &owner; });
}

// The pointers lead into the stored list, so use them before the next request or withdrawal.
std::vector<const MapViewRequest*> MapViews::live() const {
    std::vector<const MapViewRequest*> out;
    for (const MapViewRequest& r : requests_) {
        if (r.owner && r.owner->live() && !r.sprite.empty()) out.push_back(&r);
    }
    return out;
}

}  // namespace engine
