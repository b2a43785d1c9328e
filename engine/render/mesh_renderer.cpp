/*
 * Holds one object's mesh and materials and tells the scene's RenderWorld when either changes.
 * Names are resolved through the engine's libraries at the moment they are set, while ready-made
 * data is taken as it is. The setters end in drawChanged, which passes the news on only while the
 * renderer is live; a dormant one is listed when it goes live.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_library.h"
#include "engine/render/render_world.h"

namespace engine {

void MeshRenderer::reflect(ClassBuilder<MeshRenderer>& b) {
    b.property("mesh", &MeshRenderer::mesh, &MeshRenderer::setMesh);
    b.property("materials", &MeshRenderer::materialNames, &MeshRenderer::setMaterialNames);
    b.needs().asset("materials", AssetKind::Material);
}

void MeshRenderer::setMesh(std::string name) {
    meshName_ = std::move(name);
    // Dropped first, so a name that finds nothing leaves no mesh instead of the old one.
    mesh_.reset();
    if (!meshName_.empty()) {
        if (auto* library = engine().findService<MeshLibrary>()) {
            mesh_ = library->get(meshName_);
        } else {
            // Without a library only primitives can be built, and the mesh is then this renderer's
            // own.
            auto mesh = std::make_shared<MeshData>();
            if (makePrimitive(meshName_, *mesh)) mesh_ = std::move(mesh);
        }
    }
    drawChanged();
}

void MeshRenderer::setMeshData(std::shared_ptr<const MeshData> mesh, std::string name) {
    mesh_ = std::move(mesh);
    meshName_ = std::move(name);
    drawChanged();
}

void MeshRenderer::setMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    drawChanged();
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> material) {
    materials_ = {std::move(material)};
    drawChanged();
}

void MeshRenderer::wentLive() {
    if (auto* world = scene().system<RenderWorld>()) world->add(*this);
}

void MeshRenderer::wentDormant() {
    if (auto* world = scene().system<RenderWorld>()) world->remove(*this);
}

void MeshRenderer::drawChanged() {
    if (!live()) return;
    if (auto* world = scene().system<RenderWorld>()) world->changed(*this);
}

std::vector<std::string> MeshRenderer::materialNames() const {
    std::vector<std::string> names;
    names.reserve(materials_.size());
    for (const auto& m : materials_) names.push_back(m ? m->name() : std::string());
    return names;
}

void MeshRenderer::setMaterialNames(const std::vector<std::string>& names) {
    auto* library = engine().findService<MaterialLibrary>();
    materials_.clear();
    for (const auto& name : names) {
        // A slot is added even when nothing loads, so later materials keep their place in the draw
        // order.
        materials_.push_back(library && !name.empty() ? library->load(name) : nullptr);
    }
    drawChanged();
}

}  // namespace engine
