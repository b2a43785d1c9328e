/*
 * Turns ground speed and controller states into a jointed pose, in two stages. advance() only
 * moves numbers on: it picks the gaits for the speed, turns their shared phase, chooses an action
 * clip and fades its weight, then marks the pose stale. The first pose() after that samples from
 * the rest pose up, locomotion first and the action over it, and jointMatrices() can turn the
 * result into transforms. reset() has to run first: without joints advance() does nothing, and the
 * mixer keeps pointers into the clips it was given.
 */
#include "engine/anim/joint_motion.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

// The fastest gait plays faster still for a character that outruns it, up to this much.
constexpr float kMaxGaitStretch = 2.0F;

// Keeps only the fraction of the pass count, so 2.25 passes of a 0.8 s clip give 0.2 s and a whole
// number of passes gives the start.
float clipTime(const JointClip& clip, double passes) {
    const double frac = passes - std::floor(passes);
    return static_cast<float>(frac) * clip.length;
}

}  // namespace

void sampleJoints(const JointClip& clip, float time, std::vector<LocalPose>& pose) {
    for (const JointTrack& t : clip.tracks) {
        // A track for a joint the pose lacks is skipped; channels without keys keep what the
        // caller put there.
        if (t.joint < 0 || static_cast<size_t>(t.joint) >= pose.size()) continue;
        LocalPose& p = pose[static_cast<size_t>(t.joint)];
        if (!t.position.empty()) p.position = sample(t.position, time);
        if (!t.rotation.empty()) p.rotation = sample(t.rotation, time);
        if (!t.scale.empty()) p.scale = sample(t.scale, time);
    }
}

void blendJoints(std::vector<LocalPose>& pose, const std::vector<LocalPose>& target, float t) {
    const size_t n = std::min(pose.size(), target.size());
    for (size_t i = 0; i < n; ++i) {
        pose[i].position = glm::mix(pose[i].position, target[i].position, t);
        pose[i].scale = glm::mix(pose[i].scale, target[i].scale, t);
        pose[i].rotation = glm::slerp(pose[i].rotation, target[i].rotation, t);
    }
}

void jointMatrices(const std::vector<Joint>& joints, const std::vector<LocalPose>& pose,
                   std::vector<Mat4>& out) {
    out.resize(joints.size());
    for (size_t i = 0; i < joints.size(); ++i) {
        const LocalPose& p = i < pose.size() ? pose[i] : joints[i].rest;
        Mat4 local = glm::translate(Mat4{1.0F}, p.position) * glm::mat4_cast(p.rotation) *
                     glm::scale(Mat4{1.0F}, p.scale);
        const int parent = joints[i].parent;
        // out[parent] is already in model space because parents come first; a parent index not
        // below i makes the joint a root.
        out[i] = parent >= 0 && static_cast<size_t>(parent) < i
                     ? out[static_cast<size_t>(parent)] * local
                     : local;
    }
}

void MotionMixer::reset(const std::vector<Joint>* joints, const std::vector<JointClip>* clips) {
    joints_ = joints;
    clips_ = clips;
    gaits_.clear();
    rest_.clear();
    if (joints_) {
        for (const Joint& j : *joints_) rest_.push_back(j.rest);
    }
    if (clips_) {
        for (const JointClip& c : *clips_) {
            if (c.speed) gaits_.push_back({&c, *c.speed, 1.0F / std::max(c.length, 1e-3F)});
        }
    }
    // pickLocomotion needs ascending speeds; gaits of equal speed keep their clip order.
    std::stable_sort(gaits_.begin(), gaits_.end(),
                     [](const Gait& a, const Gait& b) { return a.speed < b.speed; });
    pose_ = rest_;
    poseStale_ = false;
    locomotion_ = {};
    phase_ = 0.0;
    action_ = nullptr;
    actionTime_ = 0.0F;
    actionWeight_ = 0.0F;
    actionHeld_ = false;
    // The remembered answer points into the previous clips.
    asked_.valid = false;
}

const JointClip* MotionMixer::actionFor(const MotionInput& input) const {
    Asked& a = asked_;
    if (a.valid && a.controllerOff == input.controllerOff && a.forcedClip == input.forcedClip &&
        std::equal(a.states.begin(), a.states.end(), input.states.begin(), input.states.end()))
        return a.answer;
    a.valid = true;
    a.controllerOff = input.controllerOff;
    a.forcedClip = input.forcedClip;
    a.states.assign(input.states.begin(), input.states.end());
    a.answer = findAction(input);
    return a.answer;
}

const JointClip* MotionMixer::findAction(const MotionInput& input) const {
    if (!clips_) return nullptr;
    // A forced clip outranks the knock-down, and when the one wanted is absent the controller's
    // states are not tried.
    if (!input.forcedClip.empty() || input.controllerOff) {
        for (const JointClip& c : *clips_) {
            if (input.forcedClip.empty() ? c.knockDown : c.name == input.forcedClip) return &c;
        }
        return nullptr;
    }
    // States are the outer loop, so the top layer's state wins whatever the order of the clips.
    for (const std::string& state : input.states) {
        for (const JointClip& c : *clips_) {
            if (std::find(c.states.begin(), c.states.end(), state) != c.states.end()) return &c;
        }
    }
    return nullptr;
}

void MotionMixer::pickLocomotion(float speed) {
    locomotion_ = {};
    if (gaits_.empty()) return;
    auto pick = [&](size_t slower, size_t faster) {
        slower_ = slower;
        faster_ = faster;
        locomotion_.slower = gaits_[slower].clip;
        locomotion_.faster = gaits_[faster].clip;
    };
    if (speed <= gaits_.front().speed) {
        pick(0, 0);
        return;
    }
    for (size_t i = 1; i < gaits_.size(); ++i) {
        const float hi = gaits_[i].speed;
        if (speed < hi) {
            const float lo = gaits_[i - 1].speed;
            pick(i - 1, i);
            // With gaits made for 2 and 6 m/s, a speed of 3 gives (3 - 2) / (6 - 2) = 0.25 of the
            // faster one.
            locomotion_.weight = hi > lo ? (speed - lo) / (hi - lo) : 1.0F;
            return;
        }
    }
    pick(gaits_.size() - 1, gaits_.size() - 1);
}

void MotionMixer::advance(float dt, const MotionInput& input) {
    if (!joints_) return;
    pickLocomotion(std::max(input.speed, 0.0F));
    if (const Locomotion& l = locomotion_; l.slower) {
        // Both gaits run on one cycle, so their feet stay in step while they blend.
        const float rateSlow = gaits_[slower_].rate;
        const float rateFast = gaits_[faster_].rate;
        float rate = rateSlow + (rateFast - rateSlow) * l.weight;
        const float top = gaits_[faster_].speed;
        // Only a speed above the fastest gait stretches the rate: 9 m/s on a 6 m/s run plays it
        // 1.5 times as fast, 15 m/s only twice.
        if (l.slower == l.faster && top > 0.0F && input.speed > top)
            rate *= std::min(input.speed / top, kMaxGaitStretch);
        phase_ += static_cast<double>(dt * rate);
    }

    const JointClip* wanted = actionFor(input);
    // Switching clips restarts the time but keeps the weight, so the new clip comes in at the
    // strength the old one had. A clip wanted again while fading out carries on from where it is.
    if (wanted && wanted != action_) {
        action_ = wanted;
        actionTime_ = 0.0F;
    } else if (action_) {
        actionTime_ += dt;
    }
    actionHeld_ = wanted && wanted == action_;
    if (actionHeld_) {
        actionWeight_ = std::min(1.0F, actionWeight_ + dt / kFade);
    } else {
        actionWeight_ = std::max(0.0F, actionWeight_ - dt / kFade);
        // Dropping the clip at zero weight makes its next use start from time 0.
        if (actionWeight_ <= 0.0F) action_ = nullptr;
    }
    poseStale_ = true;
}

const std::vector<LocalPose>& MotionMixer::pose() const {
    if (poseStale_) samplePose();
    return pose_;
}

void MotionMixer::samplePose() const {
    poseStale_ = false;
    pose_ = rest_;
    if (const Locomotion& l = locomotion_; l.slower) {
        sampleJoints(*l.slower, clipTime(*l.slower, phase_), pose_);
        if (l.weight > 0.0F && l.faster != l.slower) {
            // Both gaits start from rest, so a channel only one of them keys blends with the rest
            // value.
            scratch_ = rest_;
            sampleJoints(*l.faster, clipTime(*l.faster, phase_), scratch_);
            blendJoints(pose_, scratch_, l.weight);
        }
    }
    // A looping action wraps; a one-shot holds its end pose until it has faded out.
    if (action_ && actionWeight_ > 0.0F) {
        // Channels the action leaves alone keep walking: a hit on the run still runs.
        const float t = action_->loop
                            ? clipTime(*action_, actionTime_ / std::max(action_->length, 1e-3F))
                            : std::min(actionTime_, action_->length);
        scratch_ = pose_;
        sampleJoints(*action_, t, scratch_);
        blendJoints(pose_, scratch_, actionWeight_);
    }
}

}  // namespace engine
