/*
 * Keeps the tree of scene objects and tells components when they enter or leave play. An object's
 * effective state is its own flag combined with its parent's effective state, or with scene
 * membership when it has no parent. Both setActive and setParent end in refreshHierarchy, which
 * recomputes that state and passes a change to components first, then children. Parents hold
 * children by shared pointer, and structural edits are reported to the scene, which also takes
 * over removed components and destroyed objects.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace engine {

// Starts inactive and outside the scene. Needs a shared_ptr owner, as setParent calls
// shared_from_this on an object with no parent that is not in the scene.
SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    // An object freed without being destroyed (built but never added to the scene) still lets
    // its components leave whatever they joined; children see to their own as they go.
    for (auto& c : components_) c->detach();
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void SceneObject::setActive(bool active) {
    if (activeFlag_ == active) return;
    activeFlag_ = active;
    refreshHierarchy();
}

void SceneObject::refreshHierarchy() {
    const bool parentActive = parent_ ? parent_->activeInScene_ : inScene_;
    const bool now = activeFlag_ && parentActive;
    // Everything below depends on this object only through the value compared here, so an
    // unchanged result ends the walk. If the parent turns active while activeFlag_ is false, the
    // subtree is left alone.
    if (now == activeInScene_) return;
    activeInScene_ = now;
    scene_->structureChanged();
    // Handlers may add components or children while we walk: index loops, re-read sizes.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->refreshLive();
    for (size_t i = 0; i < children_.size(); ++i) {
        auto keep = children_[i];
        keep->refreshHierarchy();
    }
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // Checked before anything changes, so a refused move leaves the tree as it was. Starting at
    // newParent itself also catches parenting an object to itself.
    for (SceneObject* p = newParent; p; p = p->parent_) {
        if (p == this) throw SceneError("cannot parent " + name_ + " under its own child");
    }
    // Read while the old parent is still linked, since the world pose is worked out through it.
    // World scale is not preserved.
    const Vec3 worldPos = transform_.position();
    const Quat worldRot = transform_.rotation();
    // Holds the object while neither the old nor the new owner does.
    std::shared_ptr<SceneObject> self;
    if (parent_) {
        self = parent_->detachChild(*this);
    } else if (inScene_) {
        self = scene_->takeRoot(*this);
    } else {
        self = shared_from_this();
    }
    if (newParent) {
        newParent->addChild(self);
    } else {
        scene_->addRoot(self);
    }
    if (keepWorldPose) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
    }
    // Runs last so that handlers see the new parent and the final pose.
    refreshHierarchy();
}

void SceneObject::addChild(std::shared_ptr<SceneObject> child) {
    scene_->structureChanged();
    scene_->hierarchyChanged();
    child->parent_ = this;
    child->inScene_ = false;
    child->transform_.worldChanged();
    children_.push_back(std::move(child));
}

std::shared_ptr<SceneObject> SceneObject::detachChild(SceneObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    auto keep = *it;
    children_.erase(it);
    keep->parent_ = nullptr;
    keep->transform_.worldChanged();
    scene_->structureChanged();
    scene_->hierarchyChanged();
    return keep;
}

SceneObject& SceneObject::child(size_t index) const {
    if (index >= children_.size()) {
        throw SceneError("no child " + std::to_string(index) + " under " + path());
    }
    return *children_[index];
}

SceneObject* SceneObject::findChild(std::string_view childName) const {
    for (const auto& c : children_) {
        if (c->name_ == childName) return c.get();
    }
    return nullptr;
}

// For "Arm/Hand" the first round finds child "Arm" and leaves "Hand", the second finds "Hand" and
// leaves nothing. An empty path gives this object. Among children of the same name the first is
// taken, with no backtracking.
SceneObject* SceneObject::findDescendant(std::string_view subPath) const {
    const SceneObject* at = this;
    while (!subPath.empty()) {
        const size_t slash = subPath.find('/');
        const std::string_view head = subPath.substr(0, slash);
        at = at->findChild(head);
        if (!at) return nullptr;
        subPath = slash == std::string_view::npos ? std::string_view{} : subPath.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

Component& SceneObject::addComponent(const ClassInfo& info) {
    if (!info.create) throw SceneError("class " + info.name + " cannot be created");
    std::unique_ptr<Component> c = info.create();
    // The owner and class are set and the component is listed before attached() runs, so code
    // called from there can already find it.
    c->object_ = this;
    c->info_ = &info;
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_->structureChanged();
    ref.attached();
    ref.refreshLive();
    return ref;
}

Component& SceneObject::addComponent(const std::type_info& type) {
    const ClassInfo* info = scene_->engine().types().find(std::type_index(type));
    if (!info) throw SceneError(std::string("unregistered component type ") + type.name());
    return addComponent(*info);
}

void SceneObject::removeComponent(Component& component) {
    if (component.removed_) return;
    // Set before refreshLive so the new state takes the removal into account. The entry stays in
    // components_, so walks by index are not disturbed.
    component.removed_ = true;
    scene_->structureChanged();
    component.refreshLive();
    scene_->componentRemoved(*this);
}

// Two passes let a class name win over a kind, even when the component matching by kind comes
// earlier in the list.
Component* SceneObject::findByClassOrKind(std::string_view wanted) const {
    for (const auto& c : components_) {
        if (!c->removed() && c->classInfo().name == wanted) return c.get();
    }
    for (const auto& c : components_) {
        if (!c->removed() && c->classInfo().kind == wanted) return c.get();
    }
    return nullptr;
}

std::string SceneObject::missingComponentText(const std::type_info& type) const {
    const ClassInfo* info = scene_->engine().types().find(std::type_index(type));
    const std::string what = info ? info->name : type.name();
    return "no " + what + " on " + path();
}

void SceneObject::destroy() {
    if (destroyPending_) return;
    destroyPending_ = true;
    scene_->objectDestroyed(*this);
}

void SceneObject::keepAcrossLoads() {
    if (parent_) {
        scene_->engine().log().warning("only root objects survive scene loads: " + path());
        return;
    }
    keepAcrossLoads_ = true;
}

void SceneObject::detachComponents() {
    for (auto& ch : children_) ch->detachComponents();
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->detach();
}

}  // namespace engine
