#pragma once
// The minimap panel: a UI rectangle showing the ground around the player, north (+Z) up, with
// `range` metres from the centre to the panel's edge. Each marker's icon sits where its object
// is (pinned to the rim when it is farther away); the player is an arrow in the middle. Icons
// differ in shape as well as colour, so they read without colour vision. With `mapSprite` set,
// the window draws a top-down view of the settled scene into that sprite, now and then, and the
// panel's background shows the part of it around the centre.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace kits {

class MapMarker;

class Minimap : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<Minimap>& b);

    engine::ObjectRef player;  // the first active object tagged "Player" when unset
    float range = 30.0F;
    float iconSize = 36.0F;  // reference pixels
    std::string playerShape = "arrow";
    engine::Colour playerColour{1.0F, 1.0F, 1.0F, 1.0F};
    std::string mapSprite;

    // A new icon object on the panel for `marker` (shown or hidden with it); the marker is then
    // one of the map's until it drops its icon.
    engine::SceneObject& createIcon(MapMarker& marker);
    void forget(const MapMarker& marker);
    size_t markerCount() const { return markers_.size(); }
    // Where the map is centred (the player's position, or the panel's own object's).
    engine::Vec3 centre() const;
    // The icon's place on the panel as fractions (0..1, y down) for a world position.
    engine::Vec2 placeOnPanel(const engine::Vec3& world) const;

    // The area the map sprite shows (set by whoever draws it, seldom): the panel then shows the
    // window of it around the centre, `range` metres each way.
    void showMapArea(const engine::Vec3& centre, float halfExtent);

    void onStart() override;
    void onLateFrame() override;
    void onDestroy() override;

  private:
    // The player object: the field, or the first active object tagged "Player", looked up
    // again only when the one found before is gone or inactive.
    engine::SceneObject* playerObject() const;
    void showMapWindow();
    engine::SceneObject& makeIcon(const std::string& name, const std::string& shape,
                                  const engine::Colour& colour);
    static void pin(engine::SceneObject& icon, engine::Vec2 fraction);

    engine::ObjectRef playerIcon_;
    mutable engine::ObjectRef taggedPlayer_;
    std::vector<MapMarker*> markers_;
    bool hasMapArea_ = false;
    engine::Vec3 mapCentre_{0.0F};
    float mapHalfExtent_ = 1.0F;
};

// The sprite that draws a marker shape ("marker_circle", ...).
std::string markerSprite(const std::string& shape);

}  // namespace kits
