#pragma once
// A reference to a component that does not keep it alive, as ObjectRef is for scene objects:
// scripts cache the parts they use every frame in one. It reads as empty once the component has
// been removed from its object (a removed part takes no further part in the frame, as lookups
// on the object skip it) or freed, so a cached part is looked up again, and a part that is gone
// raises a SceneError instead of leaving a dangling pointer.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_error.h"

namespace engine {

template <class T>
class ComponentRef {
  public:
    ComponentRef() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): references read like pointers
    ComponentRef(T* component) {
        if (!component) return;
        const Component& base = *component;
        lifetime_ = base.lifetime();
        base_ = &base;
        component_ = component;
    }

    // Null when empty, removed or freed.
    T* get() const {
        if (lifetime_.expired() || base_->removed()) return nullptr;
        return component_;
    }
    explicit operator bool() const { return get() != nullptr; }
    T& operator*() const { return require(); }
    T* operator->() const { return &require(); }
    T& require(const char* what = "component reference") const {
        if (T* c = get()) return *c;
        throw SceneError(std::string("missing ") + what);
    }
    void reset() { *this = ComponentRef(); }

  private:
    std::weak_ptr<const Component> lifetime_;
    // The same component twice: as a Component to ask whether it was removed (so that reading
    // needs no complete T), and as the T handed out.
    const Component* base_ = nullptr;
    T* component_ = nullptr;
};

}  // namespace engine
