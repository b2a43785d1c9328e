// The bot walks a planned path forward: a corner it has reached, the path's start among them,
// is never headed for again, however far the walker has gone since.
#include "app/bot/path_follower.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;

TEST(PathFollower, HeadsForTheNextCornerAndNeverBackToOnePassed) {
    app::bot::PathFollower path;
    const Vec3 goal{10.0F, 0.0F, 10.0F};
    // Planned from where the walker stood: the first corner is that spot.
    path.follow({{0, 0, 0}, {0, 0, 5}, {10, 0, 5}, {10, 0, 10}});
    EXPECT_EQ(path.next({0.1F, 0, 0}, goal), (Vec3{0, 0, 5})) << "the start is already reached";
    // Half a second on, the start lies well behind: it must not pull the walker back.
    EXPECT_EQ(path.next({0, 0, 2.5F}, goal), (Vec3{0, 0, 5}));
    EXPECT_EQ(path.next({0.2F, 0, 4.8F}, goal), (Vec3{10, 0, 5}));
    EXPECT_EQ(path.next({5, 0, 5}, goal), (Vec3{10, 0, 5})) << "the corner behind stays passed";
    EXPECT_EQ(path.next({10, 0, 9.8F}, goal), goal) << "past the last corner, the goal itself";
}

TEST(PathFollower, WithoutAPathHeadsStraightForTheGoal) {
    app::bot::PathFollower path;
    const Vec3 goal{3, 0, 4};
    EXPECT_EQ(path.next({0, 0, 0}, goal), goal);
    path.follow({});
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(path.next({0, 0, 0}, goal), goal);
}

TEST(PathFollower, ANewPathStartsFromItsOwnFirstCorner) {
    app::bot::PathFollower path;
    const Vec3 goal{0, 0, 20};
    path.follow({{0, 0, 0}, {0, 0, 10}});
    EXPECT_EQ(path.next({0, 0, 9.9F}, goal), goal);
    path.follow({{0, 0, 10}, {5, 0, 15}, {0, 0, 20}});
    EXPECT_EQ(path.next({0, 0, 9.9F}, goal), (Vec3{5, 0, 15}));
}

}  // namespace
