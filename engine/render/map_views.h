#pragma once
// Pictures of the settled world seen from above, asked for by scripts (a minimap's background).
// Each request names the UI sprite the picture goes into and is told, whenever it is drawn,
// which area the picture covers. Whoever draws frames (a window, a screenshot) draws them with
// drawMapViews; a headless run keeps the requests and never draws.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_system.h"

namespace engine {

class Component;

struct MapViewRequest {
    const Component* owner = nullptr;  // the request counts while its owner is live
    std::string sprite;
    // The picture covers `halfExtent` metres each way around `centre`, north (+Z) up.
    std::function<void(const Vec3& centre, float halfExtent)> shown;
};

class MapViews : public SceneSystem {
  public:
    // A list the renderer reads: it takes part in no frame stage.
    MapViews() : SceneSystem(0) {}
    // Adds the request, or replaces the one its owner made before.
    void request(MapViewRequest request);
    void withdraw(const Component& owner);
    // The requests whose owners are live, in the order they were first made.
    std::vector<const MapViewRequest*> live() const;

  private:
    std::vector<MapViewRequest> requests_;
};

}  // namespace engine
