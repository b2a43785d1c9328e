// The shipped farm's cut scenes move: while each cut-scene camera is the one drawing, it travels
// a good way over a few seconds, and no frame jumps it across the farm (a flight between far
// way points lasts four frames, so it would show as a jump cut).
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/render/camera.h"
#include "tests/farm/shipped_farm.h"

using namespace farmtest;

namespace {

struct CutScene {
    const char* name;
    int mission;
    const char* camera;
    // An operation of the director that starts it, after the mission's own opening is over.
    const char* start = nullptr;
    // The stick comes back as it ends (the horse's run keeps it a while longer).
    bool givesTheStickBack = true;
};

void PrintTo(const CutScene& c, std::ostream* os) {
    *os << c.name;
}

struct Shot {
    int frames = 0;         // frames the cut-scene camera drew
    float travelled = 0;    // metres its camera moved while drawing
    float longestStep = 0;  // the most it moved in one frame
    float turned = 0;       // degrees its view turned while drawing
};

class FarmCutScenes : public ShippedFarm, public ::testing::WithParamInterface<CutScene> {
  protected:
    // Follows the drawing camera for up to `seconds` while it is the cut scene's.
    Shot film(const std::string& cameraPath, float seconds) {
        Shot shot;
        const engine::Camera* cut = obj(cameraPath).find<engine::Camera>();
        bool seen = false;
        Vec3 last{0.0F};
        Vec3 lastLook{0.0F};
        for (int i = 0; i < static_cast<int>(seconds * 60.0F); ++i) {
            frames(1);
            if (engine::drawingCamera(engine.scene()) != cut) {
                if (seen) break;  // the cut scene is over
                continue;
            }
            const engine::Transform& t = obj(cameraPath).transform();
            if (seen) {
                const float step = glm::length(t.position() - last);
                shot.travelled += step;
                shot.longestStep = std::max(shot.longestStep, step);
                const float cosine = std::clamp(glm::dot(t.forward(), lastLook), -1.0F, 1.0F);
                shot.turned += glm::degrees(std::acos(cosine));
            }
            seen = true;
            last = t.position();
            lastLook = t.forward();
            ++shot.frames;
        }
        return shot;
    }
};

TEST_P(FarmCutScenes, TheCameraFliesAtAWatchableSpeed) {
    const CutScene& c = GetParam();
    open(c.mission);
    if (c.start) {
        run(6);  // the mission's opening has handed back
        call("GameManager", "GameManager", c.start);
    }
    const Shot shot = film(c.camera, 8);
    EXPECT_GE(shot.frames, 150) << "the cut scene is on screen for at least 2.5 s";
    EXPECT_GE(shot.travelled, 6.0F) << "the camera moves, not a still frame";
    EXPECT_GE(shot.turned, 20.0F) << "the view pans over what it shows";
    // 0.6 m a frame is 36 m/s at 60 frames a second: faster reads as a jump.
    EXPECT_LE(shot.longestStep, 0.6F) << "no frame jumps the camera";
    if (c.givesTheStickBack) {
        frames(2);
        EXPECT_TRUE(obj("UiCanvas/Joystick").activeInScene()) << "the player plays on";
    }
    for (const std::string& e : errors())
        EXPECT_EQ(e, "Interstitial ad is not ready yet.") << "only the ad may be missing";
}

INSTANTIATE_TEST_SUITE_P(
    EveryCutScene, FarmCutScenes,
    ::testing::Values(CutScene{"dogs", 1, "DogCutCamera"},
                      CutScene{"horse_opening", 2, "HorseStartCut"},
                      CutScene{"horse_hit", 2, "HorseCut", "HorseHitCutSceneStart", false},
                      CutScene{"tent", 3, "TentCut"}, CutScene{"tractor", 4, "TractorCut"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
