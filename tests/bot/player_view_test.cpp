// The bot sees what a player sees: captions on screen, and a button only where a finger on
// its centre would reach it; its taps go through the same hit testing as a finger's.
#include "app/bot/player_view.h"
#include "app/bot/step_runner.h"
#include "app/bot/touch_hands.h"
#include "tests/ui/ui_fixture.h"

namespace {

class BotView : public uitest::UiFixture {
  protected:
    engine::SceneObject& captioned(engine::SceneObject& o, const std::string& text) {
        o.add<engine::Label>().setText(text);
        return o;
    }
    app::bot::PlayerView view{engine};
    app::bot::TouchHands hands{engine.service<engine::Input>()};
};

TEST_F(BotView, SeesReachableButtonsAndShownTextsOnly) {
    captioned(button("Play", 100, 100, 200, 80), "Play");
    captioned(button("Covered", 600, 100, 200, 80), "Quit");
    // A panel drawn later blocks touches over the second button.
    box("Panel", 550, 50, 400, 300).add<engine::Image>();
    captioned(box("Title", 100, 400, 600, 80), "Paused");
    auto& hidden = captioned(box("Hint", 100, 500, 600, 80), "Tap to hit");
    hidden.get<engine::Label>().setEnabled(false);
    auto& gone = captioned(box("Gone", 100, 600, 600, 80), "Bye");
    gone.setActive(false);
    frames(1);
    view.refresh();

    ASSERT_NE(view.button("Play"), nullptr);
    EXPECT_EQ(view.button("Quit"), nullptr) << "covered by the panel";
    EXPECT_EQ(view.button("Paused"), nullptr) << "a caption without a button is only text";
    EXPECT_TRUE(view.shows("Paus"));
    EXPECT_TRUE(view.shows("Quit")) << "covered, but its caption is drawn";
    EXPECT_FALSE(view.shows("Tap to hit")) << "a disabled label is not drawn";
    EXPECT_FALSE(view.shows("Bye"));
}

TEST_F(BotView, TapOnASeenButtonPressesIt) {
    captioned(button("Play", 100, 100, 200, 80, "Take", "7"), "Play");
    frames(1);
    view.refresh();
    const auto* play = view.button("Play");
    ASSERT_NE(play, nullptr);
    hands.tap(play->rect.centre());
    hands.tap(play->rect.centre());
    frames(4);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Take 7", "Take 7"}))
        << "two taps, two presses, even within one frame of each other";
}

// A template waiting inactive and the copy made of it share one path: the bot sees the copy
// that stands in the world, as a player would.
TEST_F(BotView, SeesTheStandingOneOfTwoObjectsOnOnePath) {
    auto& scene = engine.scene();
    auto& templ = scene.createObject("House");
    scene.createObject("Bed", &templ).transform().setPosition({1, 0, 0});
    templ.setActive(false);
    auto& copy = scene.createObject("House");
    scene.createObject("Bed", &copy).transform().setPosition({5, 0, 0});
    frames(1);

    const auto bed = view.positionOf("House/Bed");
    ASSERT_TRUE(bed.has_value());
    EXPECT_FLOAT_EQ(bed->x, 5.0F);
    copy.setActive(false);
    EXPECT_FALSE(view.positionOf("House/Bed").has_value()) << "neither stands now";
}

TEST_F(BotView, AnObjectIsStillOnlyOnceItHasStoppedMoving) {
    auto& dog = scene().createObject("Dog");
    frames(1);
    view.refresh();
    EXPECT_EQ(view.stillFor("Dog"), 0.0) << "watched from the first look";
    // It runs for a second, a step each frame: never still meanwhile.
    for (int i = 0; i < 60; ++i) {
        dog.transform().translate({0.05F, 0, 0});
        frames(1);
        view.refresh();
        EXPECT_LT(view.stillFor("Dog"), 0.05);
    }
    // Down: it stays where it lies.
    frames(120);
    view.refresh();
    EXPECT_NEAR(view.stillFor("Dog"), 2.0, 0.05);
    dog.setActive(false);
    frames(1);
    view.refresh();
    EXPECT_EQ(view.stillFor("Dog"), 0.0) << "a gone object is not still, it is gone";
}

TEST_F(BotView, AnObjectHasFallenWhenItLeansOverHalfway) {
    auto& piece = scene().createObject("Piece");
    frames(1);
    view.refresh();
    const struct {
        float degrees;
        bool fallen;
    } cases[] = {{0, false}, {40, false}, {50, true}, {90, true}, {180, true}};
    for (const auto& c : cases) {
        piece.transform().setRotation(engine::quatFromEulerDegrees({c.degrees, 0, 0}));
        EXPECT_EQ(view.fallen("Piece"), c.fallen) << c.degrees << " degrees";
    }
    EXPECT_FALSE(view.fallen("Nothing"));
}

// "far" waits for a walker to be well away: measured on the ground, and a walker that is not
// there is as far as can be.
TEST_F(BotView, AnObjectIsFarWhenItStandsBeyondTheDistanceOrIsGone) {
    scene().createObject("Pig");  // at the origin
    auto& farmer = scene().createObject("Farmer");
    app::bot::Condition far;
    far.kind = app::bot::Condition::Kind::Far;
    far.text = "Farmer";
    far.from = "Pig";
    far.metres = 10.0F;
    const struct {
        engine::Vec3 at;
        bool far;
    } cases[] = {{{6, 0, 6}, false}, {{6, 30, 8}, false}, {{8, 0, 7}, true}, {{0, 0, -11}, true}};
    for (const auto& c : cases) {
        farmer.transform().setPosition(c.at);
        frames(1);
        view.refresh();
        EXPECT_EQ(app::bot::conditionHolds(far, view), c.far) << c.at.x << ", " << c.at.z;
    }
    farmer.transform().setPosition({0, 0, 1});
    farmer.setActive(false);
    frames(1);
    view.refresh();
    EXPECT_TRUE(app::bot::conditionHolds(far, view)) << "gone";
    far.from = "Nobody";
    farmer.setActive(true);
    frames(1);
    view.refresh();
    EXPECT_FALSE(app::bot::conditionHolds(far, view)) << "no distance from what is not there";
}

}  // namespace
