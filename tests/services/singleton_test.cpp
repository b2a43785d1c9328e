/*
 * Checks how `Instance` settles on one Manager for an engine. With none in the scene it creates
 * one that outlives scene loads; with one it uses that and leaves its lifetime alone; with several
 * it logs an error and uses the first placed. The answer is then held, so later requests neither
 * search nor log again. Once a found instance has gone with its scene, requests give null and
 * nothing new is created.
 */
#include "game/common/singleton.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

class Manager : public game::Singleton<Manager> {};

class SingletonTest : public ::testing::Test {
  protected:
    SingletonTest() : capture(engine.log()) { engine.types().add<Manager>("Manager"); }
    Manager& place(const std::string& name) {
        return engine.scene().createObject(name).add<Manager>();
    }
    engine::Engine engine;
    engine::LogCapture capture;
};

// The spelling and the double space belong to the logged text these tests look for, so correcting
// them here alone would break the match.
const char* const kTooMany =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
    "Reopenning the scene might fix it.";
const char* const kGone =
    "[Singleton] Instance 'Manager' already destroyed on application quit. Won't create again - "
    "returning null.";

}  // namespace

TEST_F(SingletonTest, NoneInSceneCreatesOneThatSurvivesLoads) {
    Manager* made = Manager::Instance(engine);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->object().name(), "Manager (Singleton)");
    EXPECT_TRUE(made->object().keptAcrossLoads());
    EXPECT_TRUE(capture.contains(
        "[Singleton] An instance of Manager is needed in the scene, so 'Manager (Singleton)' was "
        "created and marked to survive scene loads."));
    // Later requests do not search: a second Manager in the scene changes nothing.
    place("Other");
    // Drops the creation message, so the empty log below shows that the second request was
    // answered without another search.
    capture.clear();
    EXPECT_EQ(Manager::Instance(engine), made);
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(SingletonTest, ExactlyOneInSceneIsUsedAndNotKept) {
    Manager& existing = place("Holder");
    EXPECT_EQ(Manager::Instance(engine), &existing);
    EXPECT_TRUE(capture.contains("[Singleton] Using instance already created: Holder"));
    // Unlike a created instance, a found one is not marked to survive loads, which is why the last
    // test can lose it.
    EXPECT_FALSE(existing.object().keptAcrossLoads());
    EXPECT_EQ(engine.scene().roots().size(), 1U) << "nothing created";
}

TEST_F(SingletonTest, TwoInSceneIsAnErrorAndCreatesNothing) {
    Manager& a = place("A");
    place("B");
    // The error doesn't stop the request: the caller still gets a usable instance, the one placed
    // first.
    EXPECT_EQ(Manager::Instance(engine), &a);
    EXPECT_EQ(capture.count(kTooMany), 1);
    EXPECT_EQ(engine.scene().roots().size(), 2U);
    // The found one is held: no second search, no second error.
    EXPECT_EQ(Manager::Instance(engine), &a);
    EXPECT_EQ(capture.count(kTooMany), 1);
}

TEST_F(SingletonTest, FoundInstanceGoesWithItsSceneAndNoneIsHandedOutAgain) {
    place("Holder");
    ASSERT_NE(Manager::Instance(engine), nullptr);
    // Holder is not kept across loads, so this destroys the held instance along with its object.
    engine.scene().clearForLoad();
    EXPECT_EQ(Manager::Instance(engine), nullptr);
    EXPECT_EQ(capture.count(kGone), 1);
    EXPECT_EQ(engine.scene().roots().size(), 0U) << "none created after the quit flag";
}
