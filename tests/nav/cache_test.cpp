/*
 * Checks when a navigation bake is taken from disk and when it is done anew. Each load() builds a
 * new engine over the same directory, so the cache files are all that carries over between loads.
 * Bake counts therefore start at zero each time, and the number of files shows whether a changed
 * input got an entry of its own. The last test stays within one engine and bakes by hand, because
 * it changes the settings between two bakes.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/nav/nav_fixture.h"

using engine::Vec3;

namespace {

class NavCacheTest : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = navtest::makeTempDir("bb-nav-cache"); }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    struct Load {
        int bakes;
        bool fromCache;
        size_t corners;
    };
    // A fresh engine loads the yard as a scene file would: the bake runs when loading ends.
    Load load(float wallLength = 12.0F) {
        auto e = navtest::makeEngine(dir_);
        navtest::addBox(e->scene(), "Ground", {0, -0.1F, 0}, {20, 0.2F, 20}, true);
        navtest::addBox(e->scene(), "Wall", {0, 1, 0}, {1, 2, wallLength}, false);
        e->scene().notifyLoaded();
        auto& world = *e->scene().system<engine::NavWorld>();
        return {world.bakeCount(), world.lastBakeFromCache(),
                world.findPath({-5, 0, 0}, {5, 0, 0}).size()};
    }
    size_t cacheFiles() const {
        const auto dir = dir_ / "navcache";
        // Iterating a directory that does not exist throws, so that case is answered first.
        if (!std::filesystem::exists(dir)) return 0;
        // The empty braces make a default iterator, which is the end of a directory listing.
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
    }

    std::filesystem::path dir_;
};

}  // namespace

TEST_F(NavCacheTest, SecondLoadReadsTheCacheInsteadOfBaking) {
    const Load first = load();
    EXPECT_EQ(first.bakes, 1);
    EXPECT_FALSE(first.fromCache);
    EXPECT_EQ(cacheFiles(), 1U);
    const Load second = load();
    EXPECT_EQ(second.bakes, 0);
    EXPECT_TRUE(second.fromCache);
    EXPECT_EQ(second.corners, first.corners) << "the cached mesh answers as the baked one";
    EXPECT_GE(second.corners, 3U);
}

TEST_F(NavCacheTest, ChangedGeometryBakesAgain) {
    load();
    const Load shorter = load(4.0F);
    EXPECT_EQ(shorter.bakes, 1);
    EXPECT_FALSE(shorter.fromCache);
    // The shorter wall is stored beside the first yard and does not replace it.
    EXPECT_EQ(cacheFiles(), 2U);
}

TEST_F(NavCacheTest, DamagedCacheFileIsBakedAgain) {
    load();
    for (const auto& f : std::filesystem::directory_iterator(dir_ / "navcache")) {
        // Half a file stands for a write that was cut off.
        std::filesystem::resize_file(f.path(), std::filesystem::file_size(f.path()) / 2);
    }
    const Load again = load();
    EXPECT_EQ(again.bakes, 1);
    EXPECT_GE(again.corners, 3U);
    EXPECT_TRUE(load().fromCache) << "the fresh bake was written back";
}

TEST_F(NavCacheTest, BakeSettingsAreAnInputToo) {
    auto e = navtest::makeEngine(dir_);
    navtest::addBox(e->scene(), "Ground", {0, -0.1F, 0}, {20, 0.2F, 20}, true);
    auto& world = *e->scene().system<engine::NavWorld>();
    world.bake();
    engine::NavBakeSettings wide = world.bakeSettings();
    wide.agentRadius = 1.0F;
    world.setBakeSettings(wide);
    world.bake();
    EXPECT_EQ(world.bakeCount(), 2);
    EXPECT_FALSE(world.lastBakeFromCache());
    // A wider agent keeps further from the ground's edge.
    Vec3 p;
    // The ground ends at x = 10 and the agent's radius takes 1 m off the mesh, so a point at 9.9
    // snaps back to about 9. The limit of 9.1 leaves room for the cell size.
    ASSERT_TRUE(world.snap({9.9F, 0, 0}, p));
    EXPECT_LT(p.x, 9.1F);
}
