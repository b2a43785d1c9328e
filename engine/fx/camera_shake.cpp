/*
 * Trembles the camera on the same object by writing a fading offset to its eye. A knock sets the
 * strength and the time left, and advance() runs them down. The shake is registered with the
 * particle system while it is live.
 */
#include "engine/fx/camera_shake.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/fx/particle_system.h"
#include "engine/render/camera.h"

namespace engine {

void CameraShake::reflect(ClassBuilder<CameraShake>& b) {
    b.field("frequency", &CameraShake::frequency);
    b.needs().component("camera");
}

void CameraShake::knock(float strength, float seconds) {
    if (seconds <= 0.0F || strength <= 0.0F) return;
    // Compares with what is left of the running shake, not its first strength: a 0.4 knock half
    // faded stands at 0.2, so a new one of 0.25 replaces it.
    if (strength < amplitude()) return;
    strength_ = strength;
    seconds_ = seconds;
    left_ = seconds;
}

float CameraShake::amplitude() const {
    // Fades linearly. The test also guards the division, since seconds_ is zero until the first
    // knock.
    return left_ > 0.0F ? strength_ * (left_ / seconds_) : 0.0F;
}

void CameraShake::advance(float dt) {
    // Runs down before the offset is worked out, so the step that ends the shake writes zero.
    left_ = std::max(left_ - dt, 0.0F);
    phase_ += dt * frequency * 6.2831853F;
    const float a = amplitude();
    // Two sideways sines out of step and a smaller vertical one: a tremble, not a sway.
    setOffset(a * Vec3{std::sin(phase_), 0.6F * std::sin(phase_ * 1.37F + 1.0F),
                       0.3F * std::sin(phase_ * 0.71F + 2.0F)});
}

void CameraShake::setOffset(const Vec3& offset) const {
    if (Camera* camera = object().find<Camera>()) camera->eyeOffset = offset;
}

void CameraShake::wentLive() {
    if (auto* fx = scene().system<ParticleSystem>()) fx->add(*this);
}

void CameraShake::wentDormant() {
    // Ends the shake and centres the eye, so going dormant midway leaves no offset behind.
    left_ = 0.0F;
    setOffset(Vec3{0.0F});
    if (auto* fx = scene().system<ParticleSystem>()) fx->remove(*this);
}

void CameraShake::detached() {
    if (auto* fx = scene().system<ParticleSystem>()) fx->remove(*this);
}

}  // namespace engine
