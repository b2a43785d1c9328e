// The RenderWorld's lists and its settled / moving split, headless: no OpenGL involved.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/module.h"
#include "engine/render/render_world.h"

using engine::RenderWorld;
using engine::Vec3;

namespace {

// Each test gets a fresh engine with the render module registered, which has to come first because
// world() dereferences the RenderWorld system without a null check.
class RenderWorldTest : public ::testing::Test {
  protected:
    RenderWorldTest() { engine::registerRenderModule(eng); }
    RenderWorld& world() { return *eng.scene().system<RenderWorld>(); }
    engine::MeshRenderer& box(const std::string& name, engine::SceneObject* parent = nullptr) {
        auto& r = eng.scene().createObject(name, parent).add<engine::MeshRenderer>();
        r.setMesh("box");
        return r;
    }
    // Finds the entry by the renderer's address, and nullptr means the renderer is not in the
    // list. The tests look it up again after each change instead of keeping the pointer.
    const RenderWorld::Member* member(const engine::MeshRenderer& r) {
        for (const auto& m : world().members())
            if (m.renderer == &r) return &m;
        return nullptr;
    }
    // Each step pairs one engine frame with one refresh(), so n counts both and can be compared
    // directly with kSettleFrames.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng.runFrame(1.0F / 60.0F);
            world().refresh();
        }
    }
    engine::Engine eng;
};

struct MoveCase {
    // Becomes the end of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores.
    std::string name;
    std::function<void(engine::SceneObject& holder, engine::SceneObject& crate)> move;
};

// RenderWorldTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Waking : public RenderWorldTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Waking, ASettledRendererWakesOnAnyMoveUpItsChain) {
    auto& holder = eng.scene().createObject("holder");
    // Off the origin, so that leaving this parent can shift the crate in the world.
    holder.transform().setPosition({3, 0, 0});
    engine::MeshRenderer& crate = box("crate", &holder);
    // One frame short of settling, so the single frame below is the one that tips it over.
    frames(RenderWorld::kSettleFrames - 1);
    EXPECT_FALSE(member(crate)->settled) << "still new";
    const auto before = world().staticVersion();
    frames(1);
    ASSERT_TRUE(member(crate)->settled);
    EXPECT_NE(world().staticVersion(), before) << "settling changes the batches";

    const auto settled = world().staticVersion();
    GetParam().move(holder, crate.object());
    frames(1);
    EXPECT_FALSE(member(crate)->settled);
    EXPECT_NE(world().staticVersion(), settled);
    // The frame that noticed the move does not count towards settling, hence a full kSettleFrames
    // after it.
    frames(RenderWorld::kSettleFrames);
    EXPECT_TRUE(member(crate)->settled) << "and settles again once it keeps still";
}

INSTANTIATE_TEST_SUITE_P(Moves, Waking,
                         ::testing::Values(MoveCase{"OwnPosition",
                                                    [](auto&, engine::SceneObject& c) {
                                                        c.transform().setPosition({1, 0, 0});
                                                    }},
                                           MoveCase{"ParentTurned",
                                                    [](engine::SceneObject& h, auto&) {
                                                        // The crate has no offset from its holder, so
                                                        // turning or scaling the holder leaves its world
                                                        // position alone. These two cases wake it by
                                                        // rotation and size only.
                                                        h.transform().setEulerDegrees({0, 30, 0});
                                                    }},
                                           MoveCase{"ParentScaled",
                                                    [](engine::SceneObject& h, auto&) {
                                                        h.transform().setLocalScale(Vec3{2.0F});
                                                    }},
                                           MoveCase{"Reparented",
                                                    [](auto&, engine::SceneObject& c) {
                                                        c.setParent(nullptr, false);
                                                    }}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RenderWorldTest, StaticVersionFollowsWhatSettledRenderersDraw) {
    engine::MeshRenderer& crate = box("crate");
    engine::MeshRenderer& ball = box("ball");
    frames(RenderWorld::kSettleFrames);
    ASSERT_TRUE(member(crate)->settled);
    auto version = world().staticVersion();
    frames(3);
    EXPECT_EQ(world().staticVersion(), version) << "nothing changed";

    // No frame runs between these setters and the checks, so the version has to show the change at
    // once.
    crate.setMaterial(std::make_shared<engine::Material>("red"));
    EXPECT_NE(world().staticVersion(), version) << "a settled renderer's material";
    // Read again, or the material's change would also satisfy the mesh check.
    version = world().staticVersion();
    crate.setMesh("sphere");
    EXPECT_NE(world().staticVersion(), version) << "its mesh";

    ball.object().transform().setPosition({4, 0, 0});
    frames(1);
    // Taken after the frame in which the ball wakes, since waking changes the version too. What
    // follows then tests the mesh change alone.
    version = world().staticVersion();
    ball.setMesh("cone");
    EXPECT_EQ(world().staticVersion(), version) << "a moving renderer is not in the batches";

    crate.setEnabled(false);
    EXPECT_EQ(member(crate), nullptr);
    EXPECT_NE(world().staticVersion(), version) << "a settled renderer leaving";
    crate.setEnabled(true);
    ASSERT_NE(member(crate), nullptr);
    EXPECT_FALSE(member(crate)->settled) << "it comes back as new";
}

TEST_F(RenderWorldTest, TiesGoToTheFirstInSceneOrderWhateverTheOrderOfJoining) {
    auto& late = eng.scene().createObject("late");
    auto& early = eng.scene().createObject("early");
    // `late` is first in the scene but its camera and light join last.
    engine::Camera& second = early.add<engine::Camera>();
    engine::Light& secondSun = early.add<engine::Light>();
    engine::Camera& first = late.add<engine::Camera>();
    engine::Light& firstSun = late.add<engine::Light>();
    EXPECT_EQ(world().drawingCamera(), &first);
    EXPECT_EQ(world().sun(), &firstSun);
    // Until here both cameras have equal priority, so scene order decided.
    second.priority = 2;
    EXPECT_EQ(world().drawingCamera(), &second) << "priority comes before order";
    late.setActive(false);
    EXPECT_EQ(world().sun(), &secondSun);
    // With `late` inactive and `early` destroyed, no camera or light is left to choose. The frame
    // is run before looking.
    early.destroy();
    eng.runFrame(1.0F / 60.0F);
    EXPECT_EQ(world().drawingCamera(), nullptr);
    EXPECT_EQ(world().sun(), nullptr);
}

}  // namespace
