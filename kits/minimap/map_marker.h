#pragma once
// A marker on the minimap for the object it sits on. Enabled, the marker shows; disabled, it
// hides. Its icon is created once in the marker's life, when the component first runs (its
// start, before its first per-frame update), so a marker that is disabled in the scene has no
// icon until it is first enabled. Removing the marker (the "Remove" operation, or removing the
// component) destroys the icon at once; with no icon yet it only writes a console line. A
// removed marker never shows again.
#include <string>

#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace kits {

class MapMarker : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<MapMarker>& b);

    std::string shape = "circle";  // circle, square, triangle, diamond, star
    engine::Colour colour{1.0F, 0.85F, 0.1F, 1.0F};
    engine::ObjectRef minimap;  // the Minimap's object; the first live minimap when unset

    void Remove();
    bool hasIcon() const { return static_cast<bool>(icon_); }
    bool removedFromMap() const { return removed_; }
    engine::SceneObject* icon() const { return icon_.get(); }

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void dropIcon();

    engine::ObjectRef icon_;
    engine::ObjectRef map_;  // the object of the minimap that shows the icon
    bool iconMade_ = false;
    bool removed_ = false;
};

}  // namespace kits
