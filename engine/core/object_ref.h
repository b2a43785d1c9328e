#pragma once
// A reference to a scene object that does not keep it alive: it reads as empty once the
// object has been destroyed, and touching an empty reference raises a SceneError.
#include <memory>
#include <string>

#include "engine/core/scene_error.h"

namespace engine {

class SceneObject;

class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(SceneObject* object);  // NOLINT(google-explicit-constructor): refs read like pointers
    ObjectRef(const std::shared_ptr<SceneObject>& object);  // NOLINT

    // Null when empty or destroyed.
    SceneObject* get() const;
    explicit operator bool() const { return get() != nullptr; }
    SceneObject& operator*() const { return require(); }
    SceneObject* operator->() const { return &require(); }
    SceneObject& require(const char* what = "object reference") const;

    bool operator==(const ObjectRef& other) const { return get() == other.get(); }
    bool operator==(const SceneObject* other) const { return get() == other; }

  private:
    std::weak_ptr<SceneObject> ref_;
    SceneObject* object_ = nullptr;  // what ref_ points at, while it lives
};

}  // namespace engine
