// The shipped farm's drag pad finishes the tutorial's camera step: the pad stores its count
// under the key the farm gives it, and the tutorial polls that key.
#include "engine/input/input.h"
#include "engine/persist/int_store.h"
#include "engine/ui/ui_system.h"
#include "game/tutorial/totorial_manager.h"
#include "tests/farm/shipped_farm.h"

using namespace farmtest;

namespace {

using FarmDragPad = ShippedFarm;

TEST_F(FarmDragPad, EightyOneSmallDragMovesFinishTheCameraStep) {
    openAsTheMenuDoes(0);
    const auto rect = engine.scene().system<engine::UiSystem>()->rectOf(obj("UiCanvas/TouchPad"));
    ASSERT_TRUE(rect.has_value()) << "the pad is not on screen";
    auto& input = engine.service<engine::Input>();
    auto& tutorial = script<game::TotorialManager>("Tutorial");
    // One pixel a move: far too short for a swipe, so only the pad's count can end the step.
    engine::Vec2 at = rect->centre();
    input.injectTouch(4, engine::TouchPhase::Began, at);
    frames(1);
    for (int i = 0; i < 80; ++i) {
        at.x += 1.0F;
        input.injectTouch(4, engine::TouchPhase::Moved, at);
        frames(1);
    }
    EXPECT_EQ(store().get("tutorialTouchCounter"), 0);
    EXPECT_FALSE(tutorial.isPlayerMoveCamera);
    at.x += 1.0F;
    input.injectTouch(4, engine::TouchPhase::Moved, at);
    frames(2);
    EXPECT_EQ(store().get("tutorialTouchCounter"), 3);
    EXPECT_TRUE(tutorial.isPlayerMoveCamera);
    for (const std::string& e : errors())
        EXPECT_EQ(e, "Interstitial ad is not ready yet.") << "the one error a mission start writes";
}

}  // namespace
