// glTF models, headless: the loader's axes and winding, the animation extras, the library's
// materials and errors, the model renderer's speed and controller reading, and the shipped
// characters' clips.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/controller_asset.h"
#include "engine/anim/module.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/material_library.h"
#include "engine/render/model_asset.h"
#include "engine/render/model_renderer.h"
#include "engine/render/module.h"

using engine::ModelAsset;
using engine::Vec3;

namespace {

// This has to stay above kFixture, which is built from it: globals in one source file are
// initialised from top to bottom.
const std::filesystem::path kTestAssets = BB_TEST_DATA_DIR "/render/assets";
const std::filesystem::path kFixture = kTestAssets / "models" / "jointed_box.gltf";

// A failed load is recorded here with its reason, but null is still returned, since ASSERT cannot
// be used in a function that returns a value. Callers assert on the result before they use it.
std::shared_ptr<ModelAsset> loadFixture() {
    std::string error;
    auto asset = engine::loadGltfModel(kFixture, error);
    EXPECT_TRUE(asset) << error;
    return asset;
}

// Reads the same file as plain JSON, so what the loader gives is compared with the file's own
// numbers and the test keeps no copy of them.
nlohmann::json rawFixture() {
    std::ifstream in(kFixture);
    return nlohmann::json::parse(in);
}

Vec3 rawVec(const nlohmann::json& a) {
    return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
}

TEST(GltfModel, NodesArriveInTheEnginesAxesWithXMirrored) {
    auto asset = loadFixture();
    ASSERT_TRUE(asset);
    const nlohmann::json raw = rawFixture();
    ASSERT_EQ(asset->joints.size(), raw["nodes"].size());
    for (const auto& node : raw["nodes"]) {
        // Joints are matched by name, so the test does not depend on the loader keeping the file's
        // node order.
        const std::string name = node["name"];
        const int j = asset->jointIndex(name);
        ASSERT_GE(j, 0) << name;
        const auto& rest = asset->joints[static_cast<size_t>(j)].rest;
        // glTF lets a node leave out its translation, which then counts as zero.
        const Vec3 t = node.contains("translation") ? rawVec(node["translation"]) : Vec3{0};
        EXPECT_NEAR(rest.position.x, -t.x, 1e-6) << name;
        EXPECT_NEAR(rest.position.y, t.y, 1e-6) << name;
        EXPECT_NEAR(rest.position.z, t.z, 1e-6) << name;
        if (!node.contains("rotation")) continue;
        // Turning a vector in the file's axes and mirroring it lands where the loaded rotation
        // turns the mirrored vector.
        const auto& r = node["rotation"];
        // glTF stores a rotation as x, y, z, w, while this constructor takes w first.
        const engine::Quat fileRot(r[3].get<float>(), r[0].get<float>(), r[1].get<float>(),
                                   r[2].get<float>());
        // Take a quarter turn about y in the file: it carries (0, 0, 1) to (1, 0, 0), which
        // mirrors to (-1, 0, 0). The loaded rotation has to carry (0, 0, 1) there itself, so it
        // turns the other way. Several vectors are tried because a single one lying on the
        // rotation's axis would not move and would prove nothing.
        for (const Vec3 v : {Vec3{0, 0, 1}, Vec3{1, 0, 0}, Vec3{0.3F, 0.5F, -0.8F}}) {
            Vec3 turned = fileRot * v;
            turned.x = -turned.x;
            const Vec3 got = rest.rotation * Vec3{-v.x, v.y, v.z};
            EXPECT_NEAR(glm::length(got - turned), 0.0F, 1e-5) << name;
        }
    }
    EXPECT_EQ(asset->joints[static_cast<size_t>(asset->jointIndex("Hand"))].parent,
              asset->jointIndex("Arm"));
}

TEST(GltfModel, TrianglesFaceOutwardsInTheEnginesWinding) {
    auto asset = loadFixture();
    ASSERT_TRUE(asset);
    ASSERT_EQ(asset->parts.size(), 2U);
    for (const auto& part : asset->parts) {
        const auto& m = *part.mesh;
        ASSERT_GT(m.triangleCount(), 0U);
        // The average of the corners stands in for the part's middle. That is enough for a simple
        // solid shape, where each outward face points away from it; a hollowed shape could fail
        // with correct winding.
        Vec3 centre{0};
        for (const Vec3& p : m.positions) centre += p;
        centre /= static_cast<float>(m.positions.size());
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                       c = m.positions[m.indices[i + 2]];
            // Mirroring x alone reverses the winding, so the loader has to reorder the corners as
            // well or these normals would point inwards. A triangle without area gives 0 and fails
            // too.
            EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0F - centre), 0.0F)
                << part.material << " triangle " << i / 3;
        }
    }
}

TEST(GltfModel, AnimationExtrasSayHowEachClipIsPlayed) {
    auto asset = loadFixture();
    ASSERT_TRUE(asset);
    struct Expect {
        const char* name;
        float length;
        float speed;  // below 0: not a gait
        const char* state;
        bool loop;
        bool knockDown;
    };
    for (const Expect& e : {Expect{"stand", 1.0F, 0.0F, "", true, false},
                            Expect{"amble", 1.0F, 2.0F, "", true, false},
                            Expect{"flinch", 0.5F, -1.0F, "hurt", false, false},
                            Expect{"sprawl", 0.5F, -1.0F, "", false, true}}) {
        const engine::JointClip* c = asset->clip(e.name);
        ASSERT_NE(c, nullptr) << e.name;
        EXPECT_FLOAT_EQ(c->length, e.length) << e.name;
        // Zero is a real speed, that of standing, so only a negative number in the table means the
        // clip has none.
        EXPECT_EQ(c->speed.has_value(), e.speed >= 0.0F) << e.name;
        if (c->speed) {
            EXPECT_FLOAT_EQ(*c->speed, e.speed) << e.name;
        }
        // Only the first state is compared, and an empty string in the table stands for a clip
        // without states.
        EXPECT_EQ(c->states.empty() ? std::string() : c->states.front(), e.state) << e.name;
        EXPECT_EQ(c->loop, e.loop) << e.name;
        EXPECT_EQ(c->knockDown, e.knockDown) << e.name;
    }
    // The amble's keys move the arm 2 m ahead, in the engine's axes.
    const engine::JointClip* amble = asset->clip("amble");
    // The pose needs one entry per joint, as it is read by joint index below.
    std::vector<engine::LocalPose> pose(asset->joints.size());
    engine::sampleJoints(*amble, 0.5F, pose);
    EXPECT_NEAR(pose[static_cast<size_t>(asset->jointIndex("Arm"))].position.z, 2.0F, 1e-5);
    EXPECT_NEAR(pose[static_cast<size_t>(asset->jointIndex("Arm"))].position.x, 1.0F, 1e-5);
}

TEST(GltfModel, ABrokenOrMissingFileIsRefusedWithAReason) {
    const auto dir = std::filesystem::temp_directory_path() / "bb_model_test";
    std::filesystem::create_directories(dir);
    struct Case {
        const char* file;
        const char* text;
    };
    // The first text fails as JSON; the second is valid JSON but describes no nodes or meshes.
    for (const Case& c : {Case{"garbage.gltf", "not json at all"},
                          Case{"empty.gltf", R"({"asset": {"version": "2.0"}})"}}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the loader opens the file.
        std::ofstream(dir / c.file) << c.text;
        std::string error;
        EXPECT_FALSE(engine::loadGltfModel(dir / c.file, error)) << c.file;
        EXPECT_FALSE(error.empty()) << c.file;
    }
    std::string error;
    EXPECT_FALSE(engine::loadGltfModel(dir / "absent.gltf", error));
    EXPECT_FALSE(error.empty());
    // The checks above are all EXPECT, which carry on after a failure, so the folder is removed
    // either way.
    std::filesystem::remove_all(dir);
}

class ModelEngine : public ::testing::Test {
  protected:
    static engine::EngineOptions options() {
        engine::EngineOptions o;
        o.assetsDir = kTestAssets;
        return o;
    }
    ModelEngine() : eng(options()) {
        engine::registerAnimModule(eng);
        engine::registerRenderModule(eng);
        eng.log().addSink([this](const engine::LogLine& l) {
            // Only errors are kept, so warnings do not upset the counts in the tests.
            if (l.level == engine::LogLevel::Error) errors.push_back(l.text);
        });
    }
    engine::Engine eng;
    std::vector<std::string> errors;
};

TEST_F(ModelEngine, PartsUseTheirMaterialFileOrTheirOwnColourAndModelsAreShared) {
    auto& library = eng.service<engine::ModelLibrary>();
    auto asset = library.get("jointed_box");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset, library.get("jointed_box")) << "read once";
    for (const auto& part : asset->parts) {
        ASSERT_TRUE(part.drawn) << part.material;
        const engine::Colour c = part.drawn->colour("colour", engine::Colour{0});
        if (part.material == "crateRed") {
            // The same object the material library hands out, not just an equal colour.
            EXPECT_EQ(part.drawn, eng.service<engine::MaterialLibrary>().load("crateRed"));
            EXPECT_NEAR(c.r, 0.9F, 1e-5) << "the material file, not the model's own green";
        } else {
            EXPECT_NEAR(c.b, 0.95F, 1e-5) << "no such file: the model's base colour";
        }
    }
    EXPECT_TRUE(errors.empty());
    // Asked for twice on purpose: both calls give null, yet only one error may be logged. The
    // check that errors was empty just before makes that count exact.
    EXPECT_FALSE(library.get("no_such_model"));
    EXPECT_FALSE(library.get("no_such_model"));
    EXPECT_EQ(errors.size(), 1U) << "a missing model is reported once";
}

TEST_F(ModelEngine, TheRendererMeasuresItsObjectsSpeedAndFollowsItsControllersState) {
    // The controller's clips are written inline, so the lookup by name has nothing to offer.
    engine::ClipLookup noClips = [](std::string_view) { return nullptr; };
    // The states carry no tracks because only their names matter: the model picks its own clip by
    // the state's name. No transition leads out of "hurt", so once the trigger fires the
    // controller stays there.
    auto controller = std::make_shared<engine::ControllerAsset>(engine::parseController(
        nlohmann::json::parse(R"({"layers": [{"name": "Base", "entry": "stand", "states": [
            {"name": "stand", "clip": {"length": 1, "tracks": []}, "loop": true},
            {"name": "hurt", "clip": {"length": 1, "tracks": []}, "loop": true}],
            "transitions": [{"from": "stand", "to": "hurt", "conditions": [{"param": "ouch"}]}]}],
            "parameters": [{"name": "ouch", "type": "trigger"}]})"),
        "test", noClips));
    auto& character = eng.scene().createObject("character");
    auto& animator = character.add<engine::Animator>();
    animator.setControllerAsset(controller);
    // The model sits on a child, as on the characters whose controller is on their root.
    auto& looks = eng.scene().createObject("looks", &character).add<engine::ModelRenderer>();
    looks.setModel("jointed_box");
    const float dt = 1.0F / 60.0F;
    for (int i = 0; i < 60; ++i) {
        // Each frame moves the object 3 / 60 = 0.05 m in 1/60 s, which is 3 m/s. The speed is
        // never set; the renderer has to work it out from the movement of the parent.
        character.transform().setPosition({0.0F, 0.0F, 3.0F * static_cast<float>(i) * dt});
        eng.runFrame(dt);
    }
    EXPECT_NEAR(looks.speed(), 3.0F, 0.1F);
    ASSERT_NE(looks.mixer().locomotion().faster, nullptr);
    EXPECT_EQ(looks.mixer().locomotion().faster->name, "amble");
    // No clip in the fixture names "stand" as a state it shows, so that state leaves the gaits to
    // play alone.
    EXPECT_EQ(looks.mixer().action(), nullptr);

    animator.setTrigger("ouch");
    // One second, twice the flinch's length: it does not loop, so its last pose is held.
    for (int i = 0; i < 60; ++i) eng.runFrame(dt);
    EXPECT_NEAR(looks.speed(), 0.0F, 0.05F) << "standing still again";
    ASSERT_NE(looks.mixer().action(), nullptr);
    EXPECT_EQ(looks.mixer().action()->name, "flinch");
    // Held at the flinch's end: the arm 2 m to the left of the model.
    const auto& arm = looks.jointMatrices()[static_cast<size_t>(looks.asset()->jointIndex("Arm"))];
    // Column 3 of the matrix holds the translation.
    EXPECT_NEAR(arm[3].x, -2.0F, 1e-4);

    animator.setEnabled(false);
    eng.runFrame(dt);
    ASSERT_NE(looks.mixer().action(), nullptr);
    EXPECT_EQ(looks.mixer().action()->name, "sprawl") << "knocked down: its controller is off";

    // A controller added nearer the model takes over from the switched-off one above it.
    looks.object().add<engine::Animator>().setControllerAsset(controller);
    // The new animator starts at its entry state, "stand"; the trigger was fired on the other one
    // and does not carry over.
    for (int i = 0; i < 30; ++i) eng.runFrame(dt);
    EXPECT_EQ(looks.mixer().action(), nullptr) << "the new controller stands";
}

// The farm's characters, as the tools write them: every one has the clips the game shows.
struct CharacterCase {
    const char* model;
    // Read two at a time: {"death", "die"} means that the clip "death" has to list the state
    // "die".
    std::vector<const char*> actions;  // clip name and a controller state it must show
};

class ShippedCharacter : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(ShippedCharacter, HasGaitsByRisingSpeedAndTheActionsTheGameShows) {
    engine::Engine eng;
    engine::registerRenderModule(eng);
    std::vector<std::string> errors;
    eng.log().addSink([&](const engine::LogLine& l) {
        // Stricter than the fixture above: a line at any level but Info counts, warnings included.
        if (l.level != engine::LogLevel::Info) errors.push_back(l.text);
    });
    auto asset = eng.service<engine::ModelLibrary>().get(GetParam().model);
    ASSERT_TRUE(asset);
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Starts below zero so that an idle speed of 0 passes; after that each gait has to be strictly
    // faster than the one before.
    float last = -1.0F;
    for (const char* gait : {"idle", "walk", "run"}) {
        const engine::JointClip* c = asset->clip(gait);
        ASSERT_NE(c, nullptr) << gait;
        ASSERT_TRUE(c->speed) << gait;
        EXPECT_GT(*c->speed, last) << gait;
        last = *c->speed;
        EXPECT_FALSE(c->tracks.empty()) << gait << " moves nothing";
    }
    const engine::JointClip* down = asset->clip("knockdown");
    ASSERT_NE(down, nullptr);
    EXPECT_TRUE(down->knockDown);
    const auto& actions = GetParam().actions;
    for (size_t i = 0; i + 1 < actions.size(); i += 2) {
        const engine::JointClip* c = asset->clip(actions[i]);
        ASSERT_NE(c, nullptr) << actions[i];
        EXPECT_NE(std::find(c->states.begin(), c->states.end(), actions[i + 1]), c->states.end())
            << actions[i] << " does not show " << actions[i + 1];
    }
    // Looked up for every character, so each needs a clip of this name, the horse too, although
    // its list of actions leaves it out.
    EXPECT_FALSE(asset->clip("death")->loop) << "the dead stay down";
    size_t triangles = 0, far = 0;
    for (const auto& part : asset->parts) {
        // A negative joint index turns into a huge number in the cast, so this one check covers
        // both ends of the range.
        EXPECT_LT(static_cast<size_t>(part.joint), asset->joints.size());
        EXPECT_TRUE(part.drawn);
        ASSERT_TRUE(part.far);
        triangles += part.mesh->triangleCount();
        far += part.far->triangleCount();
    }
    // Seen from far off it is drawn in a good deal fewer triangles, but drawn.
    EXPECT_LT(far * 3, triangles * 2) << far << " of " << triangles;
    // Together with the check above this keeps the far meshes between a sixth and two thirds of
    // the full count: for 1200 triangles, from 201 to 799.
    EXPECT_GT(far * 6, triangles) << far << " of " << triangles;
}

// The last argument names each test after its model, so model names have to be unique here and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Farm, ShippedCharacter,
    ::testing::Values(
        CharacterCase{"pig", {"hit", "hurt", "death", "die", "slap", "slap", "throw", "throw"}},
        CharacterCase{"dog", {"hit", "hurt", "death", "die", "attack", "attack"}},
        CharacterCase{"cow", {"hit", "hurt", "death", "die"}},
        CharacterCase{"goat", {"hit", "hurt", "death", "die"}},
        CharacterCase{"chicken", {"hit", "hurt", "death", "die"}},
        CharacterCase{"ram", {"hit", "hit", "death", "die", "attack", "butt"}},
        CharacterCase{"horse", {"hit", "hurt", "attack", "attack", "getup", "getup"}},
        CharacterCase{"farmer", {"hit", "hurt", "death", "die", "aim", "aim"}}),
    [](const auto& p) { return std::string(p.param.model); });

}  // namespace
