#pragma once
// Base of every game script. The engine calls the lifecycle handlers through the error
// boundary, in this order: created (when its object is first active, before any start in that
// frame), enabled, started (before its first per-frame call), every frame, late frame,
// disabled, destroyed. Inactive objects and disabled scripts get no per-frame or contact calls.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/core/value.h"

namespace engine {

class Collider;
class ConsoleLog;
class Clock;
class Random;

using SequenceId = int;

class Script : public Component {
  public:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    // The engine's own per-frame handlers do nothing but tell the scene so: it stops calling
    // them. An override must not call them.
    virtual void onFrame() { noFrameHandler_ = true; }
    virtual void onLateFrame() { noLateFrameHandler_ = true; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Contacts, raised by the physics layer after each step with the other side's collider.
    virtual void onOverlapStart(Collider& /*other*/) {}
    virtual void onOverlapStop(Collider& /*other*/) {}
    virtual void onContactStart(Collider& /*other*/) {}
    virtual void onContactStop(Collider& /*other*/) {}
    // A particle of an emitter on this object hit `other`.
    virtual void onParticleHit(SceneObject& /*other*/) {}

    bool created() const { return created_; }
    bool started() const { return started_; }

    // Calls operation `op` of this script after `seconds` of game time (by name, so it can be
    // inspected and cancelled). Delayed calls keep running while the script is disabled.
    void callLater(std::string op, float seconds, Value arg = {});
    void cancelCalls(std::string_view op = {});
    bool callPending(std::string_view op) const;

    // Runs `sequence` up to its first wait now; it stops when the script is disabled or its
    // object deactivated.
    SequenceId startSequence(Sequence sequence);
    void stopSequence(SequenceId id);
    void stopAllSequences();

  protected:
    ConsoleLog& log() const;
    Clock& clock() const;
    Random& random() const;

  private:
    friend class Scene;
    friend class ScriptPassList;
    static constexpr std::uint32_t kNoPlace = ~std::uint32_t{0};
    void firstActivated() override;
    void wentLive() override;
    void wentDormant() override;
    void detached() override;

    bool created_ = false;
    bool started_ = false;
    bool noFrameHandler_ = false;
    bool noLateFrameHandler_ = false;
    // Its place in each of the scene's pass lists (ScriptPassList), or kNoPlace.
    std::uint32_t passPlace_[3] = {kNoPlace, kNoPlace, kNoPlace};
};

}  // namespace engine
