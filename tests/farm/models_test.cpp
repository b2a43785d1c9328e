// The shipped farm's characters show what they do through their models: everyone stands in
// its model, the dogs run at the pig and bite, a slapped dog is thrown sprawling and dies of
// its second slap, the herds walk.
#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_renderer.h"
#include "game/characters/dog_ai.h"
#include "tests/farm/shipped_farm.h"

using namespace farmtest;

namespace {

// Reads back from the model renderers which clips and gaits the characters play once the game's
// scripts have driven them. The action tests open a mission, let its opening pass, set something
// off by a script call or an animator trigger, then step frames and compare. model() throws when
// an object has no renderer, so a wrong path fails the test at once, while action() and
// fasterGait() turn a missing clip into an empty string that can be compared without a null check.
class FarmModels : public ShippedFarm {
  protected:
    engine::ModelRenderer& model(const std::string& path) {
        auto* m = obj(path).find<engine::ModelRenderer>();
        if (!m) throw std::runtime_error("no model on " + path);
        return *m;
    }
    static std::string action(const engine::ModelRenderer& m) {
        return m.mixer().action() ? m.mixer().action()->name : std::string();
    }
    static std::string fasterGait(const engine::ModelRenderer& m) {
        const auto l = m.mixer().locomotion();
        return l.faster ? l.faster->name : std::string();
    }
};

TEST_F(FarmModels, EveryCharacterStandsInItsModel) {
    open(1);
    struct Case {
        const char* path;
        const char* model;
    };
    for (const Case& c :
         {Case{"Player/Model", "pig"}, Case{"Player/Tail", "pig_tail"}, Case{"Dog0", "dog"},
          Case{"Dog1", "dog"}, Case{"Animals/Cows/cow", "cow"}, Case{"Animals/Goats/goat", "goat"},
          Case{"Animals/Chickens/chicken", "chicken"}, Case{"Famer/Model", "farmer"},
          Case{"Famer/FiringModel", "farmer"}, Case{"Horse", "horse"}}) {
        const auto& m = model(c.path);
        EXPECT_EQ(m.model(), c.model) << c.path;
        EXPECT_TRUE(m.asset()) << c.path << ": its model did not load";
    }
    EXPECT_EQ(model("Famer/FiringModel").clip(), "aim");
    // The dog's body mesh shapes its collider but is not drawn over its model.
    EXPECT_FALSE(obj("Dog0").get<engine::MeshRenderer>().enabled());
    // Only error lines that mention a model fail the test; others, such as the ad manager's, are
    // let through.
    for (const std::string& e : errors()) EXPECT_EQ(e.find("model"), std::string::npos) << e;
}

TEST_F(FarmModels, DogsSetOnThePigRunAtItAndBite) {
    open(1);
    run(6);
    placePlayer({0, 0, -2});
    call("GameManager", "GameManager", "EnableDogs");
    float fastest = 0.0F;
    bool ran = false;
    // Sampled over 20 s of frames, because the dogs end up biting, and a look at the end would
    // miss the run.
    for (int i = 0; i < 20 * 60; ++i) {
        frames(1);
        const auto& dog = model("Dog0");
        fastest = std::max(fastest, dog.speed());
        // The name alone is not enough: run must also carry more than half the blend in that same
        // frame.
        ran = ran || (fasterGait(dog) == "run" && dog.mixer().locomotion().weight > 0.5F);
    }
    EXPECT_GT(fastest, 2.5F) << "the chase is a run, not a walk";
    EXPECT_TRUE(ran) << "its legs ran";
    for (const char* dog : {"Dog0", "Dog1"}) {
        ASSERT_TRUE(obj(dog).get<engine::Animator>().getBool("attack")) << dog;
        EXPECT_EQ(action(model(dog)), "attack") << dog << " bites in its model too";
    }
}

TEST_F(FarmModels, ASlappedDogIsThrownSprawlingAndDiesOfItsSecondSlap) {
    open(1);
    run(6);
    call("Dog0", "DogAI", "TakeDemage");
    // 18 frames, well inside the throw; a dog gets up about 2 s after a slap.
    run(0.3F);
    EXPECT_EQ(action(model("Dog0")), "knockdown") << "thrown, its controller off";
    run(3);
    EXPECT_NE(action(model("Dog0")), "knockdown") << "up again";
    call("Dog0", "DogAI", "TakeDemage");
    run(3);
    ASSERT_TRUE(script<game::DogAI>("Dog0").isDie);
    EXPECT_EQ(action(model("Dog0")), "death");
}

TEST_F(FarmModels, ThePigsSlapSwingsItsTrotter) {
    open(1);
    run(6);
    const auto& pig = model("Player/Model");
    EXPECT_EQ(action(pig), "");
    // As the character controller starts a slap.
    obj("Player").get<engine::Animator>().setTrigger("attack");
    bool slapped = false;
    // Stops at the first frame that shows the slap, so the test allows up to half a second for the
    // trigger to reach the model.
    for (int i = 0; i < 30 && !slapped; ++i) {
        frames(1);
        slapped = action(pig) == "slap";
    }
    EXPECT_TRUE(slapped) << "the slap controller's slap shows in the pig's model";
    run(1.5F);
    EXPECT_EQ(action(pig), "") << "and ends with it";
}

TEST_F(FarmModels, TheHerdsWalkOnTheirLegs) {
    open(5);
    // Speed and gait are read at one instant after this, so both animals must be walking just
    // then; the fixture's fixed seed keeps the random choices the same.
    run(20);
    for (const char* animal : {"Animals/Cows/cow", "Animals/Goats/goat"}) {
        const auto& m = model(animal);
        EXPECT_GT(m.speed(), 0.2F) << animal;
        EXPECT_EQ(fasterGait(m), "walk") << animal;
    }
}

}  // namespace
