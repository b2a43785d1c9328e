/*
 * Checks how materials, meshes and line ribbons are made from names, text and points, with no GL
 * context. The RenderData tests run an engine on the test assets folder, fetch the material
 * library from it as a service and read its log through a capture. The parser tests hand text
 * straight in and expect either a result or a refusal.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/module.h"
#include "engine/render/obj_mesh.h"

using engine::Colour;
using engine::Vec3;

namespace {

engine::EngineOptions testAssets() {
    engine::EngineOptions o;
    o.assetsDir = BB_TEST_DATA_DIR "/render/assets";
    return o;
}

class RenderData : public ::testing::Test {
  protected:
    // Members are built in the order they are declared, so eng has to stay above capture, which
    // takes its log.
    RenderData() : eng(testAssets()), capture(eng.log()) { engine::registerRenderModule(eng); }
    engine::MaterialLibrary& library() { return eng.service<engine::MaterialLibrary>(); }
    engine::Engine eng;
    engine::LogCapture capture;
};

TEST_F(RenderData, MaterialFilesLoadByNameAndAreShared) {
    auto red = library().load("crateRed");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->shader(), engine::ShaderKind::Lit);
    EXPECT_EQ(red->colour("colour", Colour{0.0F}), (Colour{0.9F, 0.1F, 0.1F, 1.0F}));
    // This compares pointers, so an equal but separate material would fail.
    EXPECT_EQ(library().load("crateRed"), red) << "one shared material per name";

    auto glow = library().load("glowGreen");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->shader(), engine::ShaderKind::Glow);
    // The fallback of -1 would show if the property had not been read.
    EXPECT_FLOAT_EQ(glow->number("_GlowInner", -1.0F), 0.25F);
    // A copy is private: animating it leaves the shared asset alone.
    auto mine = glow->copy();
    mine->setFloat("_GlowInner", 0.9F);
    EXPECT_FLOAT_EQ(glow->number("_GlowInner", -1.0F), 0.25F);
    EXPECT_TRUE(mine->transparent());
}

TEST_F(RenderData, BadOrEscapingMaterialNamesGiveNothing) {
    // Every one of these has to give null, not some default material; the log text is checked for
    // the first name only.
    for (const char* name : {"missing", "../render/assets/materials/crateRed", "materials/crateRed",
                             "badShader", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(library().load(name), nullptr);
    }
    EXPECT_TRUE(capture.contains("no material named \"missing\""));
}

TEST(MaterialParse, PropertyTypesAndErrors) {
    struct Case {
        const char* json;
        bool ok;
    };
    // The first case is parsed again after the loop to look at its properties, so it has to stay
    // first.
    const Case cases[] = {
        {R"({"properties": {"colour": [1, 0, 0, 0.5], "texture": "planks", "_GlowInner": 2}})",
         true},
        {R"({"shader": "unlit"})", true},
        {R"({"properties": {"colour": [1, 0]}})", false},
        {R"({"properties": {"colour": true}})", false},
        {R"({"properties": []})", false},
        {R"([1, 2])", false},
        {R"({"shader": )", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        auto m = engine::MaterialLibrary::parse("m", c.json, error);
        EXPECT_EQ(m != nullptr, c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
        }
    }
    std::string error;
    auto m = engine::MaterialLibrary::parse("m", cases[0].json, error);
    EXPECT_EQ(m->texture("texture"), "planks");
    EXPECT_TRUE(m->transparent()) << "a colour with alpha below 1 is blended";
    EXPECT_FLOAT_EQ(m->number("colour", 7.0F), 7.0F) << "a colour is not a number";
}

TEST_F(RenderData, RendererFieldsResolveMeshesAndMaterialsByName) {
    auto& o = eng.scene().createObject("fence");
    auto& r = o.add<engine::MeshRenderer>();
    const auto& info = r.classInfo();
    // Fields are found and set by name through the class info, with plain values: the renderer
    // itself has to turn the names into a mesh and materials.
    info.field("mesh")->set(r, engine::Value("wedge"));
    info.field("materials")->set(r, engine::Value(engine::ValueList{"crateRed", "glowGreen"}));
    ASSERT_NE(r.meshData(), nullptr) << "an OBJ file under assets/meshes";
    // Two triangles and three four-sided faces, each split in two: 2 + 3 * 2 = 8.
    EXPECT_EQ(r.meshData()->triangleCount(), 2u + 3u * 2u);
    ASSERT_EQ(r.materials().size(), 2u);
    EXPECT_EQ(r.materials()[1]->shader(), engine::ShaderKind::Glow);
    EXPECT_EQ(engine::describe(info.field("materials")->get(r)),
              engine::describe(engine::Value(engine::ValueList{"crateRed", "glowGreen"})));

    // A swap at run time, as the camera zone does with its alert material.
    r.setMaterial(library().load("glowGreen"));
    // Setting one material replaces the whole list, so the two names from before become one.
    EXPECT_EQ(r.materialNames(), std::vector<std::string>{"glowGreen"});
    info.field("mesh")->set(r, engine::Value("cylinder"));
    // More than the wedge's 8 triangles, so the old mesh is no longer in use.
    EXPECT_GT(r.meshData()->triangleCount(), 8u);
}

TEST_F(RenderData, RunnerKindsFindRendererAndCamera) {
    auto& o = eng.scene().createObject("cam");
    auto& r = o.add<engine::MeshRenderer>();
    auto& c = o.add<engine::Camera>();
    EXPECT_EQ(o.findByClassOrKind("renderer"), &r);
    EXPECT_EQ(o.findByClassOrKind("camera"), &c);
    // Switched off, the camera is still found by its kind, but it is not picked for drawing, and
    // with no other camera the pick is null.
    c.setEnabled(false);
    EXPECT_FALSE(o.findByClassOrKind("camera")->enabled());
    EXPECT_EQ(engine::drawingCamera(eng.scene()), nullptr);
}

TEST(ObjMesh, FacesAreFannedAndBadIndicesRefused) {
    engine::MeshData mesh;
    std::string error;
    ASSERT_TRUE(engine::parseObj("v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\nf 1 2 3 4\n", mesh, error))
        << error;
    // OBJ counts vertices from 1 and the mesh from 0. The fan shares the first corner: 1 2 3 4
    // becomes 0 1 2 and 0 2 3.
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    // Negative indices count back from the latest vertex: with three read, -3 is index 0. The same
    // mesh is passed again, so its earlier six indices must be replaced, not added to.
    ASSERT_TRUE(engine::parseObj("v 0 0 0\nv 1 0 0\nv 1 0 1\nf -3 -2 -1\n", mesh, error)) << error;
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2}));
    // In turn: a face naming a third vertex of two, a vertex with two numbers, a face with two
    // corners, empty text, and index 0, which OBJ does not have.
    for (const char* bad :
         {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "v 0 0\n", "v 0 0 0\nf 1 1\n", "", "f 0 1 2\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(engine::parseObj(bad, mesh, error));
    }
}

TEST(LineRibbon, LiesFlatWithTheGivenWidth) {
    engine::Engine eng;
    engine::registerRenderModule(eng);
    auto& line = eng.scene().createObject("route").add<engine::LineRenderer>();
    line.setPoints({Vec3{0.0F, 1.0F, 0.0F}});
    EXPECT_TRUE(line.ribbon().empty()) << "one point draws nothing";
    line.width = 0.5F;
    line.setPoints({Vec3{0.0F, 1.0F, 0.0F}, Vec3{4.0F, 1.0F, 0.0F}, Vec3{4.0F, 1.0F, 3.0F}});
    auto tris = line.ribbon();
    // Two segments, each two triangles of three corners: 2 * 2 * 3 = 12 points, with no index
    // list.
    ASSERT_EQ(tris.size(), 12u);
    for (const Vec3& p : tris) EXPECT_FLOAT_EQ(p.y, 1.0F + line.lift);
    // The first segment runs along +X: its corners sit a half width either side of it.
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(std::abs(tris[i].z), 0.25F, 1e-5F);
}

}  // namespace
