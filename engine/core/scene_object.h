#pragma once
// A scene object: name, tag, transform, ordered children and components. Its own active flag
// and its parents' decide whether it is active in the hierarchy; only then do its components
// take part in the frame.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_error.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace engine {

class Scene;

// `component` as a T, or null. The class is checked before any cast: a component of exactly
// class T converts statically, and a cast is made only for a class known to derive from T.
template <class T>
T* componentAs(Component& component) {
    const ClassInfo& info = component.classInfo();
    if constexpr (std::is_base_of_v<Component, T>) {
        // Type names are unique per type within the program, so equal pointers mean equal types.
        if (info.type.name() == typeid(T).name()) return static_cast<T*>(&component);
    }
    if (!info.isA(typeid(T), [&] { return dynamic_cast<T*>(&component) != nullptr; }))
        return nullptr;
    return dynamic_cast<T*>(&component);
}

class SceneObject : public std::enable_shared_from_this<SceneObject> {
  public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Scene& scene() const { return *scene_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool hasTag(std::string_view tag) const { return tag_ == tag; }
    // "Root/Child/Grandchild".
    std::string path() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: to the scene root), keeping its world pose.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    size_t childCount() const { return children_.size(); }
    // Throws SceneError when there is no child at `index`.
    SceneObject& child(size_t index) const;
    SceneObject* findChild(std::string_view name) const;
    // Path of child names separated by '/'.
    SceneObject* findDescendant(std::string_view path) const;
    const std::vector<std::shared_ptr<SceneObject>>& children() const { return children_; }

    // Components -----------------------------------------------------------------------
    template <class T>
    T* find() const {
        for (const auto& c : components_) {
            if (c->removed()) continue;
            if (auto* t = componentAs<T>(*c)) return t;
        }
        return nullptr;
    }
    // Throws SceneError naming the missing part.
    template <class T>
    T& get() const {
        if (T* t = find<T>()) return *t;
        throw SceneError(missingComponentText(typeid(T)));
    }
    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->removed()) continue;
            if (auto* t = componentAs<T>(*c)) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* findInChildren() const {
        if (T* t = find<T>()) return t;
        for (const auto& ch : children_) {
            if (T* t = ch->findInChildren<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    T& add() {
        return static_cast<T&>(addComponent(typeid(T)));
    }
    // Adds a component of a registered class; throws SceneError for an unknown one.
    Component& addComponent(const ClassInfo& info);
    Component& addComponent(const std::type_info& type);
    // Removes at the end of the frame; it stops taking part at once.
    void removeComponent(Component& component);
    // Finds by class name, or by kind ("collider") when no class has that name.
    Component* findByClassOrKind(std::string_view name) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Lifetime ---------------------------------------------------------------------------
    // Destroys the object and its children at the end of the frame; they go inactive at once.
    void destroy();
    bool destroyPending() const { return destroyPending_; }
    // Survives scene loads (only root objects can).
    void keepAcrossLoads();
    bool keptAcrossLoads() const { return keepAcrossLoads_; }

  private:
    friend class Scene;
    std::string missingComponentText(const std::type_info& type) const;
    void refreshHierarchy();
    void addChild(std::shared_ptr<SceneObject> child);
    std::shared_ptr<SceneObject> detachChild(SceneObject& child);
    void detachComponents();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool keepAcrossLoads_ = false;
    bool inScene_ = false;
    SceneObject* parent_ = nullptr;
    Transform transform_;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
