#pragma once
// Stand-ins for engine parts that game tests touch only through the generic component API:
// a label with its text, an audio source that counts its plays, a camera, an animation
// controller with its controller asset, a navigation agent with its speed, a navigation
// obstacle, a box collider and a minimap marker. Each is registered only when the engine has
// no class of that name yet, so the real parts take over as their modules arrive.
#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/type_registry.h"

namespace standin {

class Label : public engine::Component {
  public:
    std::string text;
    static void reflect(engine::ClassBuilder<Label>& b) { b.field("text", &Label::text); }
};

class AudioSource : public engine::Component {
  public:
    float volume = 1.0F;
    int plays = 0;
    static void reflect(engine::ClassBuilder<AudioSource>& b) {
        b.field("volume", &AudioSource::volume).field("plays", &AudioSource::plays);
        b.readOnly("playing", &AudioSource::playing);
        b.op("Play", &AudioSource::Play);
    }
    void Play() { ++plays; }
    bool playing() const { return plays > 0; }
};

class Camera : public engine::Component {};

class Animator : public engine::Component {
  public:
    std::string controller;
    static void reflect(engine::ClassBuilder<Animator>& b) {
        b.field("controller", &Animator::controller);
    }
};

class NavAgent : public engine::Component {
  public:
    float speed = 0.0F;
    static void reflect(engine::ClassBuilder<NavAgent>& b) { b.field("speed", &NavAgent::speed); }
};

class NavObstacle : public engine::Component {};
class BoxCollider : public engine::Component {};
class MapMarker : public engine::Component {};

// Registers every stand-in whose class name the engine does not know yet.
void registerEngineStandIns(engine::Engine& engine);

}  // namespace standin
