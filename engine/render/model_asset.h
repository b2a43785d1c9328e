#pragma once
// Jointed models from glTF 2.0 files (assets/models/<name>.gltf with its .bin, or .glb): the
// node tree of the file's scene becomes the joints, every triangle primitive a rigid part that
// moves with its node, and every animation a clip. An animation's "extras" say how the game
// plays it:
//   {"speed": 1.4}              a locomotion clip for that ground speed (m/s)
//   {"states": ["hurt", "hit"]} an action shown while the controller is in one of those states
//   {"knockDown": true}         the action shown while the controller is switched off
//   {"loop": false}             plays once and holds its last frame (clips loop otherwise)
// A primitive's material is looked up by its name in assets/materials; a name without such a
// file is drawn in the material's base colour. glTF is right-handed and the engine left-handed:
// the loader mirrors the X axis (and turns the triangles' winding), so a model facing +Z in
// its file faces +Z in the game.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/joint_motion.h"
#include "engine/core/math.h"
#include "engine/core/mesh_data.h"

namespace engine {

class ConsoleLog;
class Material;
class MaterialLibrary;

struct ModelPart {
    int joint = 0;
    std::shared_ptr<const MeshData> mesh;
    // The same, coarser, for far away (see far_mesh.h): kFarCells cells along each side.
    std::shared_ptr<const MeshData> far;
    static constexpr int kFarCells = 3;
    std::string material;
    Colour colour{0.7F, 0.7F, 0.7F, 1.0F};  // the file's base colour
    Bounds bounds;                          // of the mesh, in its joint's space
    bool small = false;                     // under kSmallPart across: an eye, a nostril
    static constexpr float kSmallPart = 0.15F;
    // What it is drawn in: the named material file, or one of the base colour (set by the
    // library; null for a model read on its own).
    std::shared_ptr<Material> drawn;
};

struct ModelAsset {
    std::vector<Joint> joints;
    std::vector<ModelPart> parts;
    // What casts the model's shadow: per joint, its parts merged into one mesh (a shadow has
    // no colour), leaving out the small ones (eyes, nostrils) whose shadows no one sees.
    std::vector<ModelPart> shadowParts;
    std::vector<JointClip> clips;

    const JointClip* clip(std::string_view name) const;
    int jointIndex(std::string_view name) const;
};

// Null with `error` set when the file cannot be read or holds no drawable node.
std::shared_ptr<ModelAsset> loadGltfModel(const std::filesystem::path& file, std::string& error);

// Models by name, each read once and shared by every renderer drawing it.
class ModelLibrary {
  public:
    ModelLibrary(std::filesystem::path assetsDir, ConsoleLog& log, MaterialLibrary* materials)
        : assetsDir_(std::move(assetsDir)), log_(log), materials_(materials) {}

    // Null (after logging why, once per name) when no readable model has that name.
    std::shared_ptr<const ModelAsset> get(std::string_view name);

  private:
    void resolveMaterials(ModelAsset& asset);

    std::filesystem::path assetsDir_;
    ConsoleLog& log_;
    MaterialLibrary* materials_;
    std::map<std::string, std::shared_ptr<const ModelAsset>, std::less<>> cache_;
};

}  // namespace engine
