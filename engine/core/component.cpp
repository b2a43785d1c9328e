/*
 * Works out when a component is live and calls its hooks as that changes, with detach as the final
 * step.
 */
#include "engine/core/component.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace engine {

Scene& Component::scene() const {
    return object_->scene();
}

Engine& Component::engine() const {
    return object_->scene().engine();
}

std::string_view Component::className() const {
    return info_ ? std::string_view(info_->name) : "?";
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    refreshLive();
}

void Component::detach() {
    if (detached_) return;
    // Set before the hooks run, so a nested call returns at once.
    detached_ = true;
    if (live_) {
        live_ = false;
        wentDormant();
    }
    detached();
}

void Component::refreshLive() {
    const bool objectActive = object_->activeInHierarchy();
    if (objectActive && !activatedOnce_ && !removed_) {
        activatedOnce_ = true;
        firstActivated();
    }
    // Asks the hierarchy again because firstActivated may have switched the object off.
    const bool nowLive = enabled_ && !removed_ && object_->activeInHierarchy();
    if (nowLive == live_) return;
    // Stored before the hook: AudioSource::wentLive calls play, which refuses a source that is not
    // live.
    live_ = nowLive;
    if (live_) {
        wentLive();
    } else {
        wentDormant();
    }
}

}  // namespace engine
