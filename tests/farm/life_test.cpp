// Life on the shipped farm goes on: herd mates know each other by name and set each other
// walking again, so no animal stops for good after its first walk, and the chickens cluck.
#include <map>

#include "engine/audio/audio_source.h"
#include "tests/farm/shipped_farm.h"

using namespace farmtest;

namespace {

class FarmLife : public ShippedFarm {};

TEST_F(FarmLife, TheHerdsGoOnWalkingAndTheChickensCluck) {
    open(5);
    std::vector<engine::SceneObject*> animals;
    for (const char* herd : {"Animals/Cows", "Animals/Goats", "Animals/Chickens"}) {
        for (const auto& member : obj(herd).children()) {
            if (member->name() != "Points") animals.push_back(member.get());
        }
    }
    ASSERT_EQ(animals.size(), 7U);
    std::map<engine::SceneObject*, int> clucks;
    std::map<engine::SceneObject*, float> walked;  // after the first minute
    std::map<engine::SceneObject*, Vec3> last;
    // A chicken may cluck every 15 s, on an even chance: ten chances.
    for (int frame = 0; frame < 150 * 60; ++frame) {
        frames(1);
        for (engine::SceneObject* a : animals) {
            const Vec3 at = a->transform().position();
            if (frame >= 60 * 60) walked[a] += flatDistance(at, last[a]);
            last[a] = at;
            if (a->name() == "chicken" && a->get<engine::AudioSource>().playing()) ++clucks[a];
        }
    }
    for (engine::SceneObject* a : animals) {
        EXPECT_GT(walked[a], 3.0F) << a->path() << " stood still after the first minute";
        if (a->name() == "chicken") {
            EXPECT_GT(clucks[a], 0) << a->path() << " never clucked";
        }
    }
}

}  // namespace
