/*
 * Feeds a ContactTracker lists of touching pairs and checks the events that come out. The step
 * helper opens a step, adds the pairs and closes it; the pairs held over from the step before
 * decide whether a pair starts, stays quiet or stops.
 */
#include <gtest/gtest.h>

#include "engine/physics/contact_tracker.h"

using engine::ContactEvent;
using engine::ContactKind;
using engine::ContactTracker;

namespace {
std::vector<ContactEvent> step(ContactTracker& t,
                               std::initializer_list<std::tuple<int, int, bool>> pairs) {
    t.beginStep();
    for (const auto& [a, b, trig] : pairs)
        t.add(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b), trig);
    std::vector<ContactEvent> out;
    t.endStep(out);
    return out;
}
}  // namespace

TEST(ContactTracker, StartsComeSortedBeforeStopsAndRepeatsAreQuiet) {
    ContactTracker t;
    // Pair 2 and 9 is added in both orders but yields one start, smaller id first.
    auto e = step(t, {{9, 2, false}, {5, 1, true}, {2, 9, false}});
    EXPECT_EQ(e, (std::vector<ContactEvent>{{ContactKind::TriggerEnter, 1, 5},
                                            {ContactKind::ContactStart, 2, 9}}));
    EXPECT_TRUE(step(t, {{2, 9, false}, {1, 5, true}}).empty());
    // Neither earlier pair is added again, so both end, each with the stop kind that matches its
    // start.
    e = step(t, {{3, 4, false}});
    EXPECT_EQ(e, (std::vector<ContactEvent>{{ContactKind::ContactStart, 3, 4},
                                            {ContactKind::TriggerLeave, 1, 5},
                                            {ContactKind::ContactStop, 2, 9}}));
}

TEST(ContactTracker, RemovedColliderEndsItsPairsAtOnce) {
    ContactTracker t;
    step(t, {{1, 2, false}, {2, 3, true}, {4, 5, false}});
    std::vector<ContactEvent> out;
    t.remove(2, out);
    EXPECT_EQ(out, (std::vector<ContactEvent>{{ContactKind::ContactStop, 1, 2},
                                              {ContactKind::TriggerLeave, 2, 3}}));
    EXPECT_FALSE(t.touching(1, 2));
    EXPECT_TRUE(t.touching(5, 4));
    EXPECT_EQ(t.pairCount(), 1U);
}
