#pragma once
// Draws a mesh with a list of materials, in order: a later material draws over the earlier ones
// (the glow outline is a second material). Scene files name the mesh ("box", or an OBJ file under
// assets/meshes) and the materials (files under assets/materials); scripts can swap either at
// run time.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/mesh_data.h"
#include "engine/core/type_registry.h"
#include "engine/render/material.h"

namespace engine {

class MeshRenderer final : public Component, public MeshProvider {
  public:
    static void reflect(ClassBuilder<MeshRenderer>& b);

    const std::string& mesh() const { return meshName_; }
    // Looks the mesh up at once, so colliders and the navigation bake can read it.
    void setMesh(std::string name);
    void setMeshData(std::shared_ptr<const MeshData> mesh, std::string name = {});
    const MeshData* meshData() const override { return mesh_.get(); }
    const std::shared_ptr<const MeshData>& sharedMesh() const { return mesh_; }

    // Names of the current materials (an empty name for an empty slot).
    std::vector<std::string> materialNames() const;
    // Loads each named material from the material library (a missing one leaves an empty slot).
    void setMaterialNames(const std::vector<std::string>& names);
    const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
    void setMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Replaces the list with this one material (an empty one draws in the default material).
    void setMaterial(std::shared_ptr<Material> material);
    // The first material, or null.
    Material* material() const { return materials_.empty() ? nullptr : materials_.front().get(); }

  private:
    // Live renderers are listed in the scene's RenderWorld, which hears of every change to what
    // they draw.
    void wentLive() override;
    void wentDormant() override;
    void drawChanged();

    std::string meshName_;
    std::shared_ptr<const MeshData> mesh_;
    std::vector<std::shared_ptr<Material>> materials_;
};

}  // namespace engine
