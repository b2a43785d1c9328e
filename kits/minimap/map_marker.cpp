/*
 * Ties one icon on a minimap panel to the life of the marked object. onStart finds the map and has
 * it create the icon; enabling and disabling then only switch that icon on and off. Remove and
 * onDestroy both end in dropIcon, which destroys the icon and takes the marker off the map's list.
 */
#include "kits/minimap/map_marker.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "kits/minimap/minimap.h"

namespace kits {

void MapMarker::reflect(engine::ClassBuilder<MapMarker>& b) {
    b.kind("marker");
    b.field("shape", &MapMarker::shape);
    b.field("colour", &MapMarker::colour);
    b.field("minimap", &MapMarker::minimap);
    b.readOnly("hasIcon", &MapMarker::hasIcon);
    b.readOnly("removed", &MapMarker::removedFromMap);
    b.op("Remove", &MapMarker::Remove);
}

void MapMarker::onStart() {
    if (iconMade_ || removed_) return;
    // Set before the search, so a marker that finds no minimap does not try again.
    iconMade_ = true;
    Minimap* map = nullptr;
    if (engine::SceneObject* o = minimap.get()) {
        map = o->find<Minimap>();
    } else {
        map = scene().firstLiveScript<Minimap>();
    }
    if (!map) {
        log().warning("MapMarker on " + object().name() + ": no minimap to show it on");
        return;
    }
    engine::SceneObject& made = map->createIcon(*this);
    icon_ = &made;
    map_ = &map->object();
    made.setActive(live());
}

void MapMarker::onEnable() {
    if (engine::SceneObject* i = icon_.get(); i && !removed_) i->setActive(true);
}

void MapMarker::onDisable() {
    if (engine::SceneObject* i = icon_.get()) i->setActive(false);
}

void MapMarker::Remove() {
    if (!icon_) {
        log().info("MapMarker on " + object().name() + ": no icon to remove");
    }
    removed_ = true;
    dropIcon();
}

void MapMarker::onDestroy() {
    // Removing the component counts as removing the marker; the scene going away does not.
    if (removed() && !removed_) {
        // Remove ends in dropIcon itself, hence the early return.
        Remove();
        return;
    }
    dropIcon();
}

void MapMarker::dropIcon() {
    if (engine::SceneObject* i = icon_.get()) {
        i->setActive(false);
        i->destroy();
    }
    // Clearing both references leaves a later call nothing to do, as when onDestroy follows
    // Remove.
    icon_ = {};
    if (engine::SceneObject* m = map_.get()) {
        if (auto* map = m->find<Minimap>()) map->forget(*this);
    }
    map_ = {};
}

}  // namespace kits
