/*
 * Keeps a panel of icons in step with the world. Markers join through createIcon and leave through
 * forget; in between, each late frame moves the icons of live markers to the place worked out
 * relative to the player. The same centre picks the part of the background texture to show, so
 * icons and ground shift together. The player's own icon is made at start and stays in the middle.
 */
#include "kits/minimap/minimap.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "kits/minimap/map_marker.h"

namespace kits {

std::string markerSprite(const std::string& shape) {
    return "marker_" + shape;
}

void Minimap::reflect(engine::ClassBuilder<Minimap>& b) {
    b.kind("minimap");
    b.field("player", &Minimap::player);
    b.field("range", &Minimap::range);
    b.field("iconSize", &Minimap::iconSize);
    b.field("playerShape", &Minimap::playerShape);
    b.field("playerColour", &Minimap::playerColour);
    b.field("mapSprite", &Minimap::mapSprite);
}

engine::SceneObject& Minimap::makeIcon(const std::string& name, const std::string& shape,
                                       const engine::Colour& colour) {
    engine::SceneObject& icon = scene().createObject(name, &object());
    auto& rect = icon.add<engine::UiRect>();
    const float half = iconSize * 0.5F;
    // Both anchors meet in one point, so the offsets alone give the size and pin can move the icon
    // by its anchors.
    rect.setAnchors(engine::Vec3{0.5F, 0.5F, 0.0F}, engine::Vec3{0.5F, 0.5F, 0.0F});
    rect.setOffsets(engine::Vec3{-half, -half, 0.0F}, engine::Vec3{half, half, 0.0F});
    auto& image = icon.add<engine::Image>();
    image.setSprite(markerSprite(shape));
    image.setColour(colour);
    image.setBlocksTouches(false);
    return icon;
}

engine::SceneObject& Minimap::createIcon(MapMarker& marker) {
    engine::SceneObject& icon =
        makeIcon("Icon " + marker.object().name(), marker.shape, marker.colour);
    pin(icon, placeOnPanel(marker.object().transform().position()));
    // A marker is listed once even if it asks for an icon again.
    if (std::find(markers_.begin(), markers_.end(), &marker) == markers_.end())
        markers_.push_back(&marker);
    return icon;
}

void Minimap::forget(const MapMarker& marker) {
    std::erase(markers_, &marker);
}

engine::SceneObject* Minimap::playerObject() const {
    if (engine::SceneObject* p = player.get()) return p;
    engine::SceneObject* found = taggedPlayer_.get();
    // A cached object that has lost its tag is dropped too; while none is found, each call
    // searches again.
    if (!found || !found->activeInHierarchy() || !found->hasTag("Player")) {
        found = scene().findByTag("Player");
        taggedPlayer_ = found;
    }
    return found;
}

engine::Vec3 Minimap::centre() const {
    engine::SceneObject* p = playerObject();
    // Without a player the map is centred on the world origin.
    return p ? p->transform().position() : engine::Vec3{0.0F};
}

engine::Vec2 Minimap::placeOnPanel(const engine::Vec3& world) const {
    const engine::Vec3 rel = world - centre();
    engine::Vec2 at{rel.x, -rel.z};  // north up, screen y down
    // With a range of 30, an object 15 m east and 15 m north gives (0.25, -0.25) and ends at
    // (0.75, 0.25); one 60 m east is cut from (1, 0) to (0.5, 0) and ends at (1, 0.5). The floor
    // keeps a zero range from dividing by zero.
    at /= 2.0F * std::max(range, 0.01F);
    // Beyond the range the icon waits on the rim, pointing the way.
    if (glm::length(at) > 0.5F) at = glm::normalize(at) * 0.5F;
    return at + engine::Vec2{0.5F};
}

void Minimap::pin(engine::SceneObject& icon, engine::Vec2 fraction) {
    if (auto* rect = icon.find<engine::UiRect>())
        rect->setAnchors(engine::Vec3{fraction.x, fraction.y, 0.0F},
                         engine::Vec3{fraction.x, fraction.y, 0.0F});
}

void Minimap::onStart() {
    if (!mapSprite.empty()) {
        if (auto* background = object().find<engine::Image>()) background->setSprite(mapSprite);
    }
    if (!playerIcon_) playerIcon_ = &makeIcon("Player icon", playerShape, playerColour);
}

void Minimap::onLateFrame() {
    showMapWindow();
    for (MapMarker* marker : markers_) {
        // A hidden marker's icon is hidden too; it is placed again when the marker shows.
        if (!marker->live()) continue;
        engine::SceneObject* icon = marker->icon();
        // An icon moved to another parent is left alone, as its place is a fraction of this panel.
        if (!icon || icon->parent() != &object()) continue;
        pin(*icon, placeOnPanel(marker->object().transform().position()));
    }
}

void Minimap::showMapArea(const engine::Vec3& centre, float halfExtent) {
    // A zero or negative extent turns the window off, so showMapWindow does not divide by zero.
    hasMapArea_ = halfExtent > 0.0F;
    mapCentre_ = centre;
    mapHalfExtent_ = halfExtent;
}

void Minimap::showMapWindow() {
    auto* background = object().find<engine::Image>();
    if (!hasMapArea_ || !background) return;
    // Texture u grows east from the area's west edge, v south from its north edge.
    const engine::Vec3 c = centre();
    const float side = 2.0F * mapHalfExtent_;
    // An area 200 m wide centred on the player, with a range of 30, gives a window from 0.35 to
    // 0.65 on both axes.
    const engine::Vec2 min{(c.x - range - (mapCentre_.x - mapHalfExtent_)) / side,
                           ((mapCentre_.z + mapHalfExtent_) - (c.z + range)) / side};
    background->setUvWindow(min, min + engine::Vec2{2.0F * range / side});
}

void Minimap::onDestroy() {
    markers_.clear();
}

}  // namespace kits
