#include "engine/core/object_ref.h"

#include "engine/core/scene_object.h"

namespace engine {

ObjectRef::ObjectRef(SceneObject* object) {
    if (object) ref_ = object->weak_from_this();
}

SceneObject* ObjectRef::get() const {
    return ref_.lock().get();
}

SceneObject& ObjectRef::require(const char* what) const {
    SceneObject* o = get();
    if (!o) throw SceneError(std::string("missing ") + what);
    return *o;
}

}  // namespace engine
