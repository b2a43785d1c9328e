#pragma once
// Jointed models in motion: a tree of joints with their rest poses, clips that key some of the
// joints' local transforms, and the mixer that turns a character's speed and its controller's
// state into a pose. Locomotion clips (idle, walk, run) carry the speed they are made for and
// are blended by the measured speed; action clips name the controller states they show (a hit,
// a death) and fade in over locomotion while such a state lasts; one clip may be the
// knock-down, shown while the character's controller is switched off. Plain data and maths:
// a headless engine runs it the same.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/anim/pose.h"
#include "engine/core/math.h"

namespace engine {

struct Joint {
    std::string name;
    int parent = -1;  // a joint's parent always comes before it
    LocalPose rest;
};

struct JointTrack {
    int joint = 0;
    KeyTrack<Vec3> position;
    KeyTrack<Quat> rotation;
    KeyTrack<Vec3> scale;
};

struct JointClip {
    std::string name;
    float length = 1.0F;
    bool loop = true;
    std::optional<float> speed;       // a locomotion clip: the ground speed it shows, m/s
    std::vector<std::string> states;  // an action clip: the controller states it shows
    bool knockDown = false;           // shown while the controller is off
    std::vector<JointTrack> tracks;
};

// Sets the channels `clip` keys at `time` (clamped to the clip), leaving the others alone.
void sampleJoints(const JointClip& clip, float time, std::vector<LocalPose>& pose);
// Moves `pose` toward `target` by `t` (0..1), every channel of every joint.
void blendJoints(std::vector<LocalPose>& pose, const std::vector<LocalPose>& target, float t);
// Each joint's transform in the model's space, parents first.
void jointMatrices(const std::vector<Joint>& joints, const std::vector<LocalPose>& pose,
                   std::vector<Mat4>& out);

// What the character is doing this frame, as the mixer reads it.
struct MotionInput {
    float speed = 0.0F;  // ground speed, m/s
    // The controller's current states, its top layer first (empty without one): the first
    // that an action clip shows is played.
    std::span<const std::string> states;
    bool controllerOff = false;   // the controller exists but is switched off
    std::string_view forcedClip;  // a clip to play whatever else holds ("" for none)
};

class MotionMixer {
  public:
    static constexpr float kFade = 0.15F;  // seconds to fade an action in or out

    // The joints and clips stay owned by the caller and must outlive the mixer's use.
    void reset(const std::vector<Joint>* joints, const std::vector<JointClip>* clips);
    void advance(float dt, const MotionInput& input);
    // The joints' pose after the last advance, sampled when first asked for: a headless run
    // moves the clocks and never samples.
    const std::vector<LocalPose>& pose() const;

    // The action clip playing (or fading out), or null.
    const JointClip* action() const { return action_; }
    // The two locomotion clips blended and the weight of the second (for tests and tools).
    struct Locomotion {
        const JointClip* slower = nullptr;
        const JointClip* faster = nullptr;
        float weight = 0.0F;
    };
    Locomotion locomotion() const { return locomotion_; }
    float actionWeight() const { return actionWeight_; }

  private:
    const JointClip* actionFor(const MotionInput& input) const;
    const JointClip* findAction(const MotionInput& input) const;
    void pickLocomotion(float speed);
    void samplePose() const;

    const std::vector<Joint>* joints_ = nullptr;
    const std::vector<JointClip>* clips_ = nullptr;
    // The locomotion clips, slowest first, with what a step reads of them kept side by side.
    struct Gait {
        const JointClip* clip;
        float speed;  // the ground speed it shows
        float rate;   // passes of the clip per second
    };
    std::vector<Gait> gaits_;
    size_t slower_ = 0, faster_ = 0;  // locomotion_'s two gaits, while it has them
    std::vector<LocalPose> rest_;
    mutable std::vector<LocalPose> pose_, scratch_;
    mutable bool poseStale_ = false;
    Locomotion locomotion_;
    double phase_ = 0.0;  // passes through the gait cycle, shared by the blended gaits
    const JointClip* action_ = nullptr;
    float actionTime_ = 0.0F;
    float actionWeight_ = 0.0F;
    bool actionHeld_ = false;  // the state that started it still holds
    // The last question actionFor answered and its answer: a character's states change seldom.
    struct Asked {
        bool valid = false;
        bool controllerOff = false;
        std::string forcedClip;
        std::vector<std::string> states;
        const JointClip* answer = nullptr;
    };
    mutable Asked asked_;
};

}  // namespace engine
