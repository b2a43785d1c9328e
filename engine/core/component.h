#pragma once
// A component lives on one scene object and has its own enabled flag. It is "live" while it is
// enabled and its object is active in the hierarchy; subclasses react to that changing.
//
// A component that belongs to a module's world joins it in firstActivated (its object is in the
// scene and active: objects built and thrown away, like a checked template, never join) and
// leaves it in detached, which comes exactly once however the component goes (removed, its
// object destroyed, the scene cleared, or the object freed without ever being added), so it
// must cope with never having joined.
#include <string_view>

namespace engine {

class SceneObject;
class Scene;
class Engine;
struct ClassInfo;

class Component {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    Engine& engine() const;

    const ClassInfo& classInfo() const { return *info_; }
    std::string_view className() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool live() const { return live_; }
    bool removed() const { return removed_; }

  protected:
    // The component has joined its object (before it goes live for the first time).
    virtual void attached() {}
    // The object became active in the hierarchy for the first time.
    virtual void firstActivated() {}
    virtual void wentLive() {}
    virtual void wentDormant() {}
    // The component or its object is being destroyed; it is no longer live.
    virtual void detached() {}

  private:
    friend class SceneObject;
    friend class Scene;
    void refreshLive();
    // Goes dormant if live, then detached; does nothing the second time.
    void detach();

    SceneObject* object_ = nullptr;
    const ClassInfo* info_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;
    bool activatedOnce_ = false;
    bool removed_ = false;
    bool detached_ = false;
};

}  // namespace engine
