/*
 * Loads a glTF file into joints, drawable parts, shadow casters and animation clips, all in the
 * engine's mirrored axes. The node trees are walked first, giving one joint per node and one part
 * per usable primitive. That walk also fills jointOfNode, which the clips need afterwards to tie
 * their channels to joints, and the shadow casters are merged from the finished parts.
 * ModelLibrary finds a file by name, loads it, gives its parts materials and caches the outcome,
 * failures included.
 */
#include "engine/render/model_asset.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/render/far_mesh.h"
#include "engine/render/material.h"
#include "engine/render/material_library.h"

namespace engine {

namespace {

// glTF's right-handed axes into the engine's left-handed ones: X mirrored.
Vec3 mirrored(const Vec3& v) {
    return {-v.x, v.y, v.z};
}
// Mirroring X keeps a turn about X and reverses turns about Y and Z, so only y and z change sign.
Quat mirrored(const Quat& q) {
    return {q.w, q.x, -q.y, -q.z};
}

// The accessor's elements as floats, `components` per element; empty when it is not a float
// accessor of that shape.
std::vector<float> readFloats(const tinygltf::Model& m, int accessorIndex, int components) {
    std::vector<float> out;
    if (accessorIndex < 0 || static_cast<size_t>(accessorIndex) >= m.accessors.size()) return out;
    const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(accessorIndex)];
    if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
        tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)) != components ||
        a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= m.bufferViews.size())
        return out;
    const tinygltf::BufferView& view = m.bufferViews[static_cast<size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= m.buffers.size()) return out;
    const auto& data = m.buffers[static_cast<size_t>(view.buffer)].data;
    const size_t elementSize = sizeof(float) * static_cast<size_t>(components);
    // A stride of zero means packed elements: three floats then lie 12 bytes apart.
    const size_t stride = view.byteStride ? view.byteStride : elementSize;
    const size_t start = view.byteOffset + a.byteOffset;
    // The last element needs its own size, not a whole stride: 10 elements of 12 bytes at stride
    // 32 end 300 bytes after the start.
    if (a.count > 0 && start + stride * (a.count - 1) + elementSize > data.size()) return out;
    out.resize(a.count * static_cast<size_t>(components));
    for (size_t i = 0; i < a.count; ++i)
        std::memcpy(&out[i * static_cast<size_t>(components)], &data[start + i * stride],
                    elementSize);
    return out;
}

// Widens indices of 1, 2 or 4 bytes to 32 bits. An unusable accessor and one with no elements both
// give an empty list, and `ok` tells them apart.
std::vector<std::uint32_t> readIndices(const tinygltf::Model& m, int accessorIndex, bool& ok) {
    std::vector<std::uint32_t> out;
    ok = false;
    if (accessorIndex < 0 || static_cast<size_t>(accessorIndex) >= m.accessors.size()) return out;
    const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(accessorIndex)];
    if (a.type != TINYGLTF_TYPE_SCALAR || a.bufferView < 0 ||
        static_cast<size_t>(a.bufferView) >= m.bufferViews.size())
        return out;
    const tinygltf::BufferView& view = m.bufferViews[static_cast<size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= m.buffers.size()) return out;
    const auto& data = m.buffers[static_cast<size_t>(view.buffer)].data;
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (size != 1 && size != 2 && size != 4) return out;
    const size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(size);
    const size_t start = view.byteOffset + a.byteOffset;
    if (a.count > 0 && start + stride * (a.count - 1) + static_cast<size_t>(size) > data.size())
        return out;
    out.resize(a.count);
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = &data[start + i * stride];
        std::uint32_t v = 0;
        if (size == 1) {
            v = *p;
        } else if (size == 2) {
            std::uint16_t s = 0;
            // Copied as bytes, because offset and stride need not leave p aligned for a wider
            // read.
            std::memcpy(&s, p, 2);
            v = s;
        } else {
            std::memcpy(&v, p, 4);
        }
        out[i] = v;
    }
    ok = true;
    return out;
}

// A node gives its pose as one matrix or as separate parts. A part that is left out keeps the
// value LocalPose starts with.
LocalPose nodePose(const tinygltf::Node& n) {
    LocalPose p;
    if (n.matrix.size() == 16) {
        Mat4 m{1.0F};
        // Column-major, as glTF stores it.
        for (size_t i = 0; i < 16; ++i)
            m[static_cast<int>(i / 4)][static_cast<int>(i % 4)] = static_cast<float>(n.matrix[i]);
        Vec3 skew{0.0F};
        Vec4 perspective{0.0F};
        // Splits the matrix into the three parts; skew and perspective are required outputs and
        // are dropped.
        glm::decompose(m, p.scale, p.rotation, p.position, skew, perspective);
    } else {
        if (n.translation.size() == 3)
            p.position =
                Vec3(static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                     static_cast<float>(n.translation[2]));
        // glTF stores x, y, z, w, while the constructor takes w first.
        if (n.rotation.size() == 4)
            p.rotation = Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                              static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
        if (n.scale.size() == 3)
            p.scale = Vec3(static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]),
                           static_cast<float>(n.scale[2]));
    }
    // Both forms are mirrored here, after they meet. Scale stays as it is, because a stretch along
    // X is the same on either side of the mirror.
    p.position = mirrored(p.position);
    p.rotation = mirrored(p.rotation);
    return p;
}

// A triangle primitive as engine mesh data: mirrored, winding turned; null when unusable.
std::shared_ptr<MeshData> primitiveMesh(const tinygltf::Model& m, const tinygltf::Primitive& p) {
    // Strips, fans, lines and points give null, and the caller leaves that primitive out.
    if (p.mode != TINYGLTF_MODE_TRIANGLES) return nullptr;
    auto pos = p.attributes.find("POSITION");
    if (pos == p.attributes.end()) return nullptr;
    const std::vector<float> xyz = readFloats(m, pos->second, 3);
    if (xyz.empty()) return nullptr;
    auto mesh = std::make_shared<MeshData>();
    const size_t n = xyz.size() / 3;
    for (size_t i = 0; i < n; ++i)
        mesh->positions.push_back(mirrored(Vec3(xyz[i * 3], xyz[i * 3 + 1], xyz[i * 3 + 2])));
    std::vector<float> normals;
    if (auto it = p.attributes.find("NORMAL"); it != p.attributes.end())
        normals = readFloats(m, it->second, 3);
    for (size_t i = 0; i < n; ++i) {
        // Normals that are absent, unreadable or of another count than the positions are all
        // replaced by up, so there is one normal per position.
        mesh->normals.push_back(
            normals.size() == xyz.size()
                ? mirrored(Vec3(normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]))
                : kUp);
    }
    std::vector<std::uint32_t> indices;
    if (p.indices >= 0) {
        bool ok = false;
        indices = readIndices(m, p.indices, ok);
        if (!ok) return nullptr;
    } else {
        // Without an index list the vertices form triangles in stored order: 0, 1, 2, then 3, 4,
        // 5.
        for (size_t i = 0; i < n; ++i) indices.push_back(static_cast<std::uint32_t>(i));
    }
    // Indices left over after the last full triangle are dropped: 8 of them give two triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // One index past the vertices rejects the whole primitive, not just its triangle.
        if (indices[i] >= n || indices[i + 1] >= n || indices[i + 2] >= n) return nullptr;
        // Mirroring one axis turns a triangle's front to the back. Swapping its last two corners
        // turns it round again: 0, 1, 2 is stored as 0, 2, 1.
        mesh->indices.insert(mesh->indices.end(), {indices[i], indices[i + 2], indices[i + 1]});
    }
    return mesh->indices.empty() ? nullptr : mesh;
}

// Turns one sampler's times and values into keys. Too few values for the times adds nothing, which
// also covers an output that readFloats refused.
template <class T>
void addKeys(KeyTrack<T>& track, const std::vector<float>& times, const std::vector<T>& values,
             const std::string& interpolation) {
    // Cubic splines store in-tangent, value, out-tangent per key: the values are kept and the
    // curve between them is taken as straight.
    const bool cubic = interpolation == "CUBICSPLINE";
    const size_t per = cubic ? 3 : 1;
    if (values.size() < times.size() * per) return;
    for (size_t i = 0; i < times.size(); ++i) {
        // In a spline the value is the middle of each three: key 2 reads values[7].
        const T& v = values[i * per + (cubic ? 1 : 0)];
        // A step becomes an extra key that holds the old value until just before the new one:
        // times 0 and 1 give keys at 0, 0.9999 and 1. The max keeps the extra key from landing
        // before the previous time when two keys are closer than 0.0001.
        if (interpolation == "STEP" && i > 0)
            track.keys.push_back(
                {std::max(times[i] - 1e-4F, times[i - 1]), track.keys.back().value});
        track.keys.push_back({times[i], v});
    }
}

// Each setting counts only when it is present and of the expected type. Otherwise the clip keeps
// its default and the load goes on.
void readClipExtras(const tinygltf::Value& extras, JointClip& clip) {
    if (!extras.IsObject()) return;
    if (extras.Has("speed") && extras.Get("speed").IsNumber())
        clip.speed = static_cast<float>(extras.Get("speed").GetNumberAsDouble());
    if (extras.Has("loop") && extras.Get("loop").IsBool())
        clip.loop = extras.Get("loop").Get<bool>();
    if (extras.Has("knockDown") && extras.Get("knockDown").IsBool())
        clip.knockDown = extras.Get("knockDown").Get<bool>();
    if (extras.Has("states") && extras.Get("states").IsArray()) {
        const tinygltf::Value& states = extras.Get("states");
        for (size_t i = 0; i < states.ArrayLen(); ++i) {
            if (states.Get(static_cast<int>(i)).IsString())
                clip.states.push_back(states.Get(static_cast<int>(i)).Get<std::string>());
        }
    }
}

// Gathers an animation's channels into one track per joint, so rotation, translation and scale of
// the same node end up together. The map puts the tracks in joint order.
JointClip readClip(const tinygltf::Model& m, const tinygltf::Animation& a,
                   const std::vector<int>& jointOfNode) {
    JointClip clip;
    clip.name = a.name;
    clip.length = 0.0F;
    readClipExtras(a.extras, clip);
    std::map<int, JointTrack> tracks;
    for (const tinygltf::AnimationChannel& ch : a.channels) {
        // A node that the scene walk did not reach has -1 here, so channels that move it are
        // skipped.
        if (ch.target_node < 0 || static_cast<size_t>(ch.target_node) >= jointOfNode.size() ||
            jointOfNode[static_cast<size_t>(ch.target_node)] < 0 || ch.sampler < 0 ||
            static_cast<size_t>(ch.sampler) >= a.samplers.size())
            continue;
        const tinygltf::AnimationSampler& s = a.samplers[static_cast<size_t>(ch.sampler)];
        const std::vector<float> times = readFloats(m, s.input, 1);
        if (times.empty()) continue;
        // glTF key times rise, so the last is the largest. This runs before the target path is
        // looked at, so a channel of morph weights also counts towards the length and leaves a
        // track without keys.
        clip.length = std::max(clip.length, times.back());
        JointTrack& track = tracks[jointOfNode[static_cast<size_t>(ch.target_node)]];
        track.joint = jointOfNode[static_cast<size_t>(ch.target_node)];
        if (ch.target_path == "rotation") {
            const std::vector<float> raw = readFloats(m, s.output, 4);
            std::vector<Quat> values;
            for (size_t i = 0; i + 3 < raw.size(); i += 4)
                values.push_back(mirrored(Quat(raw[i + 3], raw[i], raw[i + 1], raw[i + 2])));
            addKeys(track.rotation, times, values, s.interpolation);
        } else if (ch.target_path == "translation" || ch.target_path == "scale") {
            const std::vector<float> raw = readFloats(m, s.output, 3);
            std::vector<Vec3> values;
            const bool translation = ch.target_path == "translation";
            for (size_t i = 0; i + 2 < raw.size(); i += 3) {
                const Vec3 v(raw[i], raw[i + 1], raw[i + 2]);
                // Scale is not mirrored, as in nodePose.
                values.push_back(translation ? mirrored(v) : v);
            }
            addKeys(translation ? track.position : track.scale, times, values, s.interpolation);
        }
    }
    for (auto& [joint, track] : tracks) clip.tracks.push_back(std::move(track));
    // With no keys, or a single one at time 0, the length would be zero; 1 keeps it positive.
    if (clip.length <= 0.0F) clip.length = 1.0F;
    return clip;
}

// Small parts cast no shadow worth drawing.
void mergeShadowParts(ModelAsset& asset) {
    // One slot per joint: its parts move together, so they can share one caster. A slot stays null
    // when the joint has no parts or only small ones.
    std::vector<std::shared_ptr<MeshData>> byJoint(asset.joints.size());
    for (const ModelPart& part : asset.parts) {
        if (part.small) continue;
        auto& merged = byJoint[static_cast<size_t>(part.joint)];
        if (!merged) merged = std::make_shared<MeshData>();
        // Taken before the new positions go in, as the part's indices shift by the vertices
        // already there: after a part of 24, index 0 becomes 24.
        const auto base = static_cast<std::uint32_t>(merged->positions.size());
        merged->positions.insert(merged->positions.end(), part.mesh->positions.begin(),
                                 part.mesh->positions.end());
        merged->normals.insert(merged->normals.end(), part.mesh->normals.begin(),
                               part.mesh->normals.end());
        for (std::uint32_t i : part.mesh->indices) merged->indices.push_back(base + i);
    }
    for (size_t j = 0; j < byJoint.size(); ++j) {
        if (!byJoint[j]) continue;
        ModelPart caster;
        caster.joint = static_cast<int>(j);
        // The bounds and the far mesh are read from the merged mesh, so both must come before it
        // is moved into the caster.
        caster.bounds = byJoint[j]->bounds();
        caster.far = std::make_shared<MeshData>(farMesh(*byJoint[j], ModelPart::kFarCells));
        caster.mesh = std::move(byJoint[j]);
        asset.shadowParts.push_back(std::move(caster));
    }
}

}  // namespace

// The first clip wins when names repeat. The pointer leads into `clips` and holds only while that
// list is unchanged.
const JointClip* ModelAsset::clip(std::string_view name) const {
    for (const JointClip& c : clips) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

// Gives the first match in depth-first order, or -1 when no joint has the name.
int ModelAsset::jointIndex(std::string_view name) const {
    for (size_t i = 0; i < joints.size(); ++i) {
        if (joints[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Null with `error` set when the file cannot be read or yields no usable triangles. A single
// primitive or channel that cannot be used is left out without a message.
std::shared_ptr<ModelAsset> loadGltfModel(const std::filesystem::path& file, std::string& error) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model m;
    std::string err, warn;
    // Only the exact extension .glb selects the binary reader; any other file is read as text.
    const bool binary = file.extension() == ".glb";
    const bool read = binary ? loader.LoadBinaryFromFile(&m, &err, &warn, file.string())
                             : loader.LoadASCIIFromFile(&m, &err, &warn, file.string());
    if (!read) {
        error = err.empty() ? "not a glTF file" : err;
        return nullptr;
    }
    auto asset = std::make_shared<ModelAsset>();
    std::vector<int> jointOfNode(m.nodes.size(), -1);
    // The scene's node trees, depth first, so every joint's parent comes before it.
    std::function<void(int, int)> visit = [&](int node, int parent) {
        // A node that already has a joint is not visited again, which also ends the walk if the
        // child lists form a loop.
        if (node < 0 || static_cast<size_t>(node) >= m.nodes.size() ||
            jointOfNode[static_cast<size_t>(node)] >= 0)
            return;
        const tinygltf::Node& n = m.nodes[static_cast<size_t>(node)];
        // The joint's index is its place in the list, known before the children are visited, so
        // they can name it as their parent.
        const int joint = static_cast<int>(asset->joints.size());
        jointOfNode[static_cast<size_t>(node)] = joint;
        asset->joints.push_back({n.name, parent, nodePose(n)});
        if (n.mesh >= 0 && static_cast<size_t>(n.mesh) < m.meshes.size()) {
            for (const tinygltf::Primitive& p : m.meshes[static_cast<size_t>(n.mesh)].primitives) {
                auto mesh = primitiveMesh(m, p);
                if (!mesh) continue;
                ModelPart part;
                part.joint = joint;
                part.bounds = mesh->bounds();
                const Vec3 size = part.bounds.size();
                // The longest side decides, so a long thin part still casts a shadow. It is
                // measured on the mesh itself, before any node's scale.
                part.small = std::max({size.x, size.y, size.z}) < ModelPart::kSmallPart;
                // Must come before the next line, which gives the mesh away.
                part.far = std::make_shared<MeshData>(farMesh(*mesh, ModelPart::kFarCells));
                part.mesh = std::move(mesh);
                if (p.material >= 0 && static_cast<size_t>(p.material) < m.materials.size()) {
                    const tinygltf::Material& mat = m.materials[static_cast<size_t>(p.material)];
                    part.material = mat.name;
                    const auto& f = mat.pbrMetallicRoughness.baseColorFactor;
                    if (f.size() == 4) part.colour = Colour(f[0], f[1], f[2], f[3]);
                }
                asset->parts.push_back(std::move(part));
            }
        }
        for (int child : n.children) visit(child, joint);
    };
    // A file that names no default scene uses its first one.
    const int sceneIndex = m.defaultScene >= 0 ? m.defaultScene : 0;
    if (static_cast<size_t>(sceneIndex) < m.scenes.size()) {
        for (int root : m.scenes[static_cast<size_t>(sceneIndex)].nodes) visit(root, -1);
    } else {
        // With no such scene each node is tried as a root, and those already reached as children
        // are skipped.
        for (size_t i = 0; i < m.nodes.size(); ++i) visit(static_cast<int>(i), -1);
    }
    // A file with only joints and animations is refused too, as there is nothing to draw.
    if (asset->parts.empty()) {
        error = "no triangles in its scene";
        return nullptr;
    }
    mergeShadowParts(*asset);
    for (const tinygltf::Animation& a : m.animations)
        asset->clips.push_back(readClip(m, a, jointOfNode));
    return asset;
}

// Gives each part the library's material of its name if that loads, and otherwise a plain one in
// the part's base colour.
void ModelLibrary::resolveMaterials(ModelAsset& asset) {
    // Parts of one base colour share one material, so they draw together.
    std::map<std::string, std::shared_ptr<Material>> byColour;
    for (ModelPart& part : asset.parts) {
        // Looking for the file first keeps the material library from warning about names that have
        // none. A file that is there but does not parse gives null, and the part falls through to
        // its colour.
        if (materials_ && findAsset(assetsDir_, "materials", part.material, ".json"))
            part.drawn = materials_->load(part.material);
        if (part.drawn) continue;
        const Colour& c = part.colour;
        // The name is in the key too, so equal colours under different names stay apart. Alpha is
        // left out because the material is made opaque anyway.
        const std::string key = part.material + "|" + std::to_string(c.r) + "," +
                                std::to_string(c.g) + "," + std::to_string(c.b);
        auto& shared = byColour[key];
        if (!shared) {
            shared = std::make_shared<Material>(part.material);
            // With alpha 1 and the default shader, Material::transparent is false for it.
            shared->setColour("colour", Colour(c.r, c.g, c.b, 1.0F));
        }
        part.drawn = shared;
    }
}

std::shared_ptr<const ModelAsset> ModelLibrary::get(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    std::shared_ptr<const ModelAsset> asset;
    auto file = findAsset(assetsDir_, "models", name, ".gltf");
    // A .gltf wins over a .glb of the same name.
    if (!file) file = findAsset(assetsDir_, "models", name, ".glb");
    if (!file) {
        log_.error("no model named \"" + std::string(name) + "\" in models");
    } else {
        std::string error;
        auto loaded = loadGltfModel(*file, error);
        if (loaded) {
            // Done while the model can still be changed; from the next line on it is shared as
            // const.
            resolveMaterials(*loaded);
            asset = std::move(loaded);
        } else {
            log_.error("model " + file->string() + ": " + error);
        }
    }
    // A broken model is remembered as missing, so it is reported once.
    cache_.emplace(std::string(name), asset);
    return asset;
}

}  // namespace engine
