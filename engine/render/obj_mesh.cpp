/*
 * Turns OBJ text into an indexed triangle mesh, reading it line by line in a single pass. Vertex
 * lines fill the position list, and face lines are resolved against the positions read so far and
 * cut into triangles. Normals are then summed over the finished triangles, so that step has to
 * come last.
 */
#include "engine/render/obj_mesh.h"

#include <charconv>
#include <sstream>

namespace engine {
namespace {

// One index of a face corner ("7", "7/2", "7//3", "-1"), 1-based or negative from the end.
bool cornerIndex(const std::string& token, size_t vertexCount, std::uint32_t& out) {
    long value = 0;
    // The number ends at the first slash, so "7/2" reads as 7.
    const char* end = token.data() + token.size();
    auto slash = token.find('/');
    if (slash != std::string::npos) end = token.data() + slash;
    auto [ptr, ec] = std::from_chars(token.data(), end, value);
    // Rejects an empty number ("/2"), trailing characters ("7x") and 0, which names no vertex.
    if (ec != std::errc() || ptr != end || value == 0) return false;
    // With 8 vertices read, "7" gives 6 and "-1" gives 7; "-9" gives -1 and fails below.
    long index = value > 0 ? value - 1 : static_cast<long>(vertexCount) + value;
    if (index < 0 || static_cast<size_t>(index) >= vertexCount) return false;
    out = static_cast<std::uint32_t>(index);
    return true;
}

}  // namespace

// On failure `out` may hold the part read before the bad line.
bool parseObj(std::string_view text, MeshData& out, std::string& error) {
    out = {};
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream words(line);
        std::string kind;
        // Blank lines fail the read; kinds other than "v" and "f" fall through unused.
        if (!(words >> kind) || kind[0] == '#') continue;
        if (kind == "v") {
            Vec3 p;
            if (!(words >> p.x >> p.y >> p.z)) {
                error = "line " + std::to_string(lineNo) + ": bad vertex";
                return false;
            }
            out.positions.push_back(p);
        } else if (kind == "f") {
            std::vector<std::uint32_t> corners;
            std::string token;
            while (words >> token) {
                std::uint32_t index = 0;
                if (!cornerIndex(token, out.positions.size(), index)) {
                    error = "line " + std::to_string(lineNo) + ": bad face index " + token;
                    return false;
                }
                corners.push_back(index);
            }
            if (corners.size() < 3) {
                error = "line " + std::to_string(lineNo) + ": a face needs three corners";
                return false;
            }
            // Corners 0 1 2 3 give the triangles 0 1 2 and 0 2 3, which suits convex faces.
            for (size_t i = 1; i + 1 < corners.size(); ++i) {
                out.indices.insert(out.indices.end(), {corners[0], corners[i], corners[i + 1]});
            }
        }
    }
    if (out.indices.empty()) {
        error = "no faces";
        return false;
    }
    // Vertex normals as the average of the faces around each vertex (colliders may read them;
    // drawing uses face normals).
    out.normals.assign(out.positions.size(), Vec3{0.0F});
    // The cross product is left unnormalised, so larger triangles weigh more in the sum.
    for (size_t t = 0; t + 2 < out.indices.size(); t += 3) {
        const Vec3& a = out.positions[out.indices[t]];
        const Vec3& b = out.positions[out.indices[t + 1]];
        const Vec3& c = out.positions[out.indices[t + 2]];
        Vec3 n = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) out.normals[out.indices[t + static_cast<size_t>(k)]] += n;
    }
    for (auto& n : out.normals) {
        float len = glm::length(n);
        // A vertex with no face, or whose faces cancel out, gets kUp instead of a division by
        // zero.
        n = len > 0.0F ? n / len : kUp;
    }
    return true;
}

}  // namespace engine
