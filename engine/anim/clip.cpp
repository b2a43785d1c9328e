/*
 * Turns clip JSON into keyframe tracks and timed events, and samples those tracks at a given time.
 * parseClip reads each channel through readKeys, which checks, converts and sorts the keys, and
 * the two sample overloads share sampleWith, differing only in how they mix neighbouring keys.
 * Sorting at load is what lets sampling use a binary search. Input that fails a check throws, so
 * the caller never receives a half-read clip.
 */
#include "engine/anim/clip.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Needs at least one key, because front() and back() are read before anything else; callers test
// KeyTrack::empty() first.
template <class T, class Mix>
T sampleWith(const KeyTrack<T>& track, float time, Mix mix) {
    const auto& keys = track.keys;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The early returns leave a time strictly inside the keyed range, so next has a key before it.
    // With keys at 0, 0.5 and 1 and a time of 0.6, next is the key at 1, prev the one at 0.5, and
    // f is 0.1 / 0.5 = 0.2.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe<T>& k) { return t < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float f = span > 0.0F ? (time - prev->time) / span : 1.0F;
    return mix(prev->value, next->value, f);
}

Vec3 vec3FromJson(const nlohmann::json& j, const char* what) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() ||
        !j[2].is_number()) {
        throw std::runtime_error(std::string(what) + " must be [x, y, z]");
    }
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

float timeOf(const nlohmann::json& key, const char* what) {
    if (!key.is_object() || !key.contains("t") || !key["t"].is_number()) {
        throw std::runtime_error(std::string(what) + " key needs a number \"t\"");
    }
    return key["t"].get<float>();
}

// A missing channel is not an error and gives an empty track. The conversion runs once per key
// here, so rotations are already quaternions when they are sampled.
template <class T, class Convert>
KeyTrack<T> readKeys(const nlohmann::json& track, const char* channel, Convert convert) {
    KeyTrack<T> out;
    if (!track.contains(channel)) return out;
    const auto& keys = track[channel];
    if (!keys.is_array())
        throw std::runtime_error(std::string(channel) + " must be a list of keys");
    for (const auto& key : keys) {
        const float t = timeOf(key, channel);
        if (!key.contains("v")) throw std::runtime_error(std::string(channel) + " key needs \"v\"");
        out.keys.push_back({t, convert(vec3FromJson(key["v"], channel))});
    }
    // Stable, so keys sharing a time keep their written order. Two such keys in the middle of a
    // track make a jump: sampling blends towards the first and continues from the last.
    std::stable_sort(out.keys.begin(), out.keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return out;
}

}  // namespace

Vec3 sample(const KeyTrack<Vec3>& track, float time) {
    return sampleWith(track, time,
                      [](const Vec3& a, const Vec3& b, float f) { return glm::mix(a, b, f); });
}

Quat sample(const KeyTrack<Quat>& track, float time) {
    return sampleWith(track, time,
                      [](const Quat& a, const Quat& b, float f) { return glm::slerp(a, b, f); });
}

Value valueFromJson(const nlohmann::json& j) {
    if (j.is_null()) return {};
    if (j.is_boolean()) return j.get<bool>();
    // Must come before is_number(), which is also true for integers; this way 3 arrives as an int
    // and 3.0 as a float.
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    if (j.is_array() && j.size() == 3) return vec3FromJson(j, "argument");
    throw std::runtime_error("an argument must be a bool, number, string or [x, y, z]");
}

AnimationClip parseClip(const nlohmann::json& json, std::string name) {
    if (!json.is_object()) throw std::runtime_error("a clip must be a JSON object");
    AnimationClip clip;
    clip.name = std::move(name);
    clip.length = json.value("length", 1.0F);
    // Playback divides by the length, so zero must not get through.
    if (!(clip.length > 0.0F)) throw std::runtime_error("clip length must be above 0");
    for (const auto& t : json.value("tracks", nlohmann::json::array())) {
        ObjectTrack track;
        track.path = t.value("path", std::string());
        track.relative = t.value("relative", false);
        track.position = readKeys<Vec3>(t, "position", [](const Vec3& v) { return v; });
        track.rotation =
            readKeys<Quat>(t, "rotation", [](const Vec3& v) { return quatFromEulerDegrees(v); });
        track.scale = readKeys<Vec3>(t, "scale", [](const Vec3& v) { return v; });
        clip.tracks.push_back(std::move(track));
    }
    for (const auto& e : json.value("events", nlohmann::json::array())) {
        ClipEvent event;
        event.time = timeOf(e, "event");
        if (!e.contains("op") || !e["op"].is_string() || e["op"].get<std::string>().empty()) {
            throw std::runtime_error("an event needs an operation name \"op\"");
        }
        event.op = e["op"].get<std::string>();
        if (e.contains("arg")) event.argument = valueFromJson(e["arg"]);
        clip.events.push_back(std::move(event));
    }
    // Events at the same time keep their written order, which is also the order in which playback
    // collects them.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    return clip;
}

}  // namespace engine
