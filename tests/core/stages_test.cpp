// The frame's stages reach each system in the frame's order, and only the stages the system
// takes part in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_system.h"

namespace {

using engine::FrameStage;
using Lines = std::vector<std::string>;

const char* nameOf(FrameStage stage) {
    switch (stage) {
        case FrameStage::Input:
            return "input";
        case FrameStage::Physics:
            return "physics";
        case FrameStage::Animation:
            return "animation";
        case FrameStage::Navigation:
            return "navigation";
        case FrameStage::Late:
            return "late";
    }
    // Reached only by a value outside the five cases, so a stage missing from the switch shows up
    // as "?" in the log.
    return "?";
}

class StageLog : public engine::SceneSystem {
  public:
    // Leaving out the mask signs the system up for every stage. The log is held by reference and
    // must outlive the system.
    StageLog(std::string name, Lines& lines, engine::FrameStages stages = engine::kEveryStage)
        : SceneSystem(stages), name_(std::move(name)), lines_(lines) {}
    void frameStage(FrameStage stage, const engine::FrameTime& /*time*/) override {
        lines_.push_back(name_ + "." + nameOf(stage));
    }

  private:
    std::string name_;
    Lines& lines_;
};

TEST(FrameStages, EachSystemHearsItsOwnStagesInFrameOrder) {
    // Declared before the engine, so it is destroyed after the systems that refer to it.
    Lines lines;
    engine::Engine e;
    e.scene().addSystem(std::make_unique<StageLog>("all", lines));
    e.scene().addSystem(std::make_unique<StageLog>(
        "bodies", lines, engine::stageSet(FrameStage::Physics, FrameStage::Late)));
    // An empty mask still makes a valid system; it just hears nothing.
    e.scene().addSystem(std::make_unique<StageLog>("none", lines, 0));
    e.runFrame(1.0F / 60.0F);
    // Five entries from "all" and two from "bodies". Where both take a stage, the system added
    // first is called first.
    EXPECT_EQ(lines, (Lines{"all.input", "all.physics", "bodies.physics", "all.animation",
                            "all.navigation", "all.late", "bodies.late"}));
}

}  // namespace
