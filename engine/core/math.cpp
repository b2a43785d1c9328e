/*
 * Converts between Euler degrees and quaternions, and builds a rotation from a view direction. The
 * two conversions are inverses built on the same order, qy * qx * qz, so a change to one needs the
 * matching change in the other.
 */
#include "engine/core/math.h"

#include <cmath>

namespace engine {

Quat quatFromEulerDegrees(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, kRight);
    const Quat qy = glm::angleAxis(r.y, kUp);
    const Quat qz = glm::angleAxis(r.z, kForward);
    return glm::normalize(qy * qx * qz);
}

Vec3 eulerDegreesFromQuat(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // Inverse of yaw * pitch * roll (Y, X, Z).
    const float sinX = 2.0F * (q.w * q.x - q.y * q.z);
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;
    // Near a pitch of 90 degrees either way (from about 89.2) yaw and roll turn about the same
    // axis. Roll stays 0 and yaw takes the combined turn.
    if (std::abs(sinX) >= 0.9999F) {
        x = std::copysign(glm::half_pi<float>(), sinX);
        y = std::atan2(-2.0F * (q.x * q.z - q.w * q.y), 1.0F - 2.0F * (q.y * q.y + q.z * q.z));
    } else {
        x = std::asin(sinX);
        y = std::atan2(2.0F * (q.x * q.z + q.w * q.y), 1.0F - 2.0F * (q.x * q.x + q.y * q.y));
        z = std::atan2(2.0F * (q.x * q.y + q.w * q.z), 1.0F - 2.0F * (q.x * q.x + q.z * q.z));
    }
    Vec3 deg = glm::degrees(Vec3{x, y, z});
    for (int i = 0; i < 3; ++i) {
        // Negative angles wrap upwards: -90 reads as 270.
        if (deg[i] < 0.0F) deg[i] += 360.0F;
    }
    return deg;
}

Quat lookRotation(const Vec3& forward, const Vec3& upHint) {
    const float len = glm::length(forward);
    // A direction too short to normalize gives the identity rotation.
    if (len < 1e-6F) return Quat{1.0F, 0.0F, 0.0F, 0.0F};
    const Vec3 f = forward / len;
    Vec3 right = glm::cross(upHint, f);
    if (glm::length(right) < 1e-6F) {
        // Looking straight along the hint: pick any perpendicular right.
        right = glm::cross(std::abs(f.y) < 0.9F ? kUp : kForward, f);
    }
    right = glm::normalize(right);
    const Vec3 up = glm::cross(f, right);
    glm::mat3 m;
    m[0] = right;
    m[1] = up;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine
