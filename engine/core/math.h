#pragma once
// Vector maths used across the engine: GLM types under the engine's own names.
#define GLM_FORCE_DEPTH_ZERO_TO_ONE_OFF
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
// RGBA, each channel 0..1.
using Colour = glm::vec4;

inline constexpr Vec3 kUp{0.0F, 1.0F, 0.0F};
inline constexpr Vec3 kRight{1.0F, 0.0F, 0.0F};
// Objects look along +Z, as the scene files are authored.
inline constexpr Vec3 kForward{0.0F, 0.0F, 1.0F};

// Euler angles in degrees, applied Z then X then Y (yaw last), the usual order for
// characters and cameras that turn about the vertical axis.
Quat quatFromEulerDegrees(const Vec3& degrees);
Vec3 eulerDegreesFromQuat(const Quat& q);

// Rotation that makes +Z point along `forward` with +Y as close to `upHint` as possible.
Quat lookRotation(const Vec3& forward, const Vec3& upHint = kUp);

}  // namespace engine
