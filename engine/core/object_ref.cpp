#include "engine/core/object_ref.h"

#include "engine/core/scene_object.h"

namespace engine {

ObjectRef::ObjectRef(SceneObject* object) {
    if (object) ref_ = object->weak_from_this();
    if (!ref_.expired()) object_ = object;
}

ObjectRef::ObjectRef(const std::shared_ptr<SceneObject>& object)
    : ref_(object), object_(object.get()) {}

SceneObject* ObjectRef::get() const {
    // Read many times a frame: whether the object still exists is a load, not a lock.
    return ref_.expired() ? nullptr : object_;
}

SceneObject& ObjectRef::require(const char* what) const {
    SceneObject* o = get();
    if (!o) throw SceneError(std::string("missing ") + what);
    return *o;
}

}  // namespace engine
