/*
 * Builds the primitive meshes from two emitters: flat quads for the box and plane, and triangles
 * from a revolved profile for the round shapes. Both append new vertices for every face with that
 * face's own normal, so faces share no vertices and shade flat. The order of the corners sets the
 * winding and the normal together, so reordering them turns a face inside out.
 */
#include "engine/core/mesh_data.h"

#include <cmath>

namespace engine {

Bounds MeshData::bounds() const {
    // An empty mesh gives a zero box at the origin. Otherwise the box starts from the first
    // vertex, not from zero: a mesh spanning x 5 to 7 must not stretch back to 0.
    if (positions.empty()) return {};
    Bounds b{positions.front(), positions.front()};
    for (const Vec3& p : positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

namespace {
// Adds a flat quad a-b-c-d with its own normal, cross(b - a, c - a), pointing out: seen from
// outside in the engine's left-handed axes the corners run clockwise.
void addQuad(MeshData& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    // Read before the corners are pushed, so the indices name the new vertices; the second quad of
    // a box starts at 4.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (const Vec3& p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void addTriangle(MeshData& m, const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 cr = glm::cross(b - a, c - a);
    // A triangle without area has no direction, and normalizing its zero cross product would give
    // NaN.
    const Vec3 n = glm::length(cr) > 0.0F ? glm::normalize(cr) : kUp;
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (const Vec3& p : {a, b, c}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// A surface of revolution about Y from a profile of (radius, y) points, bottom to top.
MeshData revolve(const std::vector<Vec2>& profile, int segments) {
    MeshData m;
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    // Each pair of neighbouring profile points makes one band. The profile must run from bottom to
    // top, or the normals point inwards.
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int s = 0; s < segments; ++s) {
            const float a0 = step * static_cast<float>(s);
            const float a1 = step * static_cast<float>(s + 1);
            auto at = [&](const Vec2& pr, float a) {
                return Vec3{pr.x * std::cos(a), pr.y, pr.x * std::sin(a)};
            };
            const Vec3 p00 = at(profile[i], a0);
            const Vec3 p01 = at(profile[i], a1);
            const Vec3 p10 = at(profile[i + 1], a0);
            const Vec3 p11 = at(profile[i + 1], a1);
            // Skip degenerate triangles at the poles.
            if (profile[i].x > 0.0F) addTriangle(m, p00, p10, p01);
            // A default sphere has 12 bands of 16 segments, 384 triangles, less 16 at each pole:
            // 352.
            if (profile[i + 1].x > 0.0F) addTriangle(m, p01, p10, p11);
        }
    }
    return m;
}
}  // namespace

MeshData makeBox(const Vec3& size) {
    MeshData m;
    const Vec3 h = size * 0.5F;
    // Corners 0 to 3 lie on the -Z side and 4 to 7 opposite them on +Z.
    const Vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                       {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    addQuad(m, p[4], p[5], p[6], p[7]);  // +Z
    addQuad(m, p[1], p[0], p[3], p[2]);  // -Z
    addQuad(m, p[5], p[1], p[2], p[6]);  // +X
    addQuad(m, p[0], p[4], p[7], p[3]);  // -X
    addQuad(m, p[7], p[6], p[2], p[3]);  // +Y
    addQuad(m, p[0], p[1], p[5], p[4]);  // -Y
    return m;
}

MeshData makePlane(float size) {
    MeshData m;
    const float h = size * 0.5F;
    addQuad(m, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {-h, 0, -h});
    return m;
}

MeshData makeSphere(float radius, int segments, int rings) {
    std::vector<Vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        // Runs from -90 to +90 degrees: ring 0 is the bottom pole, ring 6 of 12 the equator.
        const float a = glm::pi<float>() * (static_cast<float>(r) / static_cast<float>(rings)) -
                        glm::half_pi<float>();
        profile.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    // The cosine of a rounded quarter turn is not exactly 0, and revolve recognises a pole only by
    // a radius of exactly 0.
    profile.front().x = 0.0F;
    profile.back().x = 0.0F;
    return revolve(profile, segments);
}

MeshData makeCylinder(float radius, float height, int segments) {
    const float h = height * 0.5F;
    return revolve({{0, -h}, {radius, -h}, {radius, h}, {0, h}}, segments);
}

MeshData makeCapsule(float radius, float height, int segments, int rings) {
    // Half the length of the straight side: 2 * 0.5 - 0.5 = 0.5 by default. A height below the
    // diameter gives 0, hence a sphere.
    const float straight = std::max(0.0F, height * 0.5F - radius);
    std::vector<Vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        const float a = -glm::half_pi<float>() +
                        glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({radius * std::cos(a), -straight + radius * std::sin(a)});
    }
    // Starts again at the equator, so the band between the two loops forms the straight side. With
    // no straight part that band has no area.
    for (int r = 0; r <= rings; ++r) {
        const float a = glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({radius * std::cos(a), straight + radius * std::sin(a)});
    }
    profile.front().x = 0.0F;
    profile.back().x = 0.0F;
    return revolve(profile, segments);
}

MeshData makeCone(float radius, float height, int segments) {
    const float h = height * 0.5F;
    return revolve({{0, -h}, {radius, -h}, {0, h}}, segments);
}

// Names match exactly, including case, and `out` is left untouched when none does.
bool makePrimitive(std::string_view name, MeshData& out) {
    if (name == "box" || name == "cube") {
        out = makeBox();
    } else if (name == "plane") {
        out = makePlane();
    } else if (name == "sphere") {
        out = makeSphere();
    } else if (name == "cylinder") {
        out = makeCylinder();
    } else if (name == "capsule") {
        out = makeCapsule();
    } else if (name == "cone") {
        out = makeCone();
    } else {
        return false;
    }
    return true;
}

}  // namespace engine
