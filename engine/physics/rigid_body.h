#pragma once
// A rigid body on a scene object: its solid colliders move as one. Dynamic bodies are moved by
// the simulation and write their pose back to the object; kinematic bodies follow their object.
// Forces, torques and impulses are requests the world applies on its next fixed step.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

class PhysicsWorld;

class RigidBody : public Component {
  public:
    static void reflect(ClassBuilder<RigidBody>& b);

    float mass() const { return mass_; }
    void setMass(float mass);
    bool kinematic() const { return kinematic_; }
    // Switching re-adds the body after the current step or contact dispatch; a body that turns
    // dynamic falls from where it stands, at rest.
    void setKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool useGravity);
    // A body that keeps its rotation whatever it touches (a walking character, which turns
    // itself): contacts push it but never tip it over.
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);

    // World units per second; a velocity set since the last step reads back as set.
    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& velocity);

    // A force (newtons) applied over the next fixed step; several add up.
    void applyForce(const Vec3& force);
    // A change of momentum applied at the next fixed step.
    void applyImpulse(const Vec3& impulse);
    // A torque applied over the next fixed step.
    void applyTorque(const Vec3& torque);

    // What scripts asked for since the last step; the world takes it when it steps.
    struct Requests {
        Vec3 force{0.0F};
        Vec3 torque{0.0F};
        Vec3 impulse{0.0F};
        std::optional<Vec3> velocity;
        std::optional<Vec3> angularVelocity;
        bool any = false;
    };
    const Requests& requests() const { return requests_; }
    Requests takeRequests();

  protected:
    // Joins the world once its object is in the scene and active, as colliders do.
    void firstActivated() override;
    void wentLive() override;
    void wentDormant() override;
    void detached() override;

  private:
    void changed();
    // Something was asked for since the last step: the world is told the first time.
    void requested();

    PhysicsWorld* world_ = nullptr;
    float mass_ = 1.0F;
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool freezeRotation_ = false;
    Requests requests_;
};

}  // namespace engine
