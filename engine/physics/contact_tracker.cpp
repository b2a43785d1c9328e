/*
 * Turns the touching pairs of each step into start and stop events by comparing them with the
 * previous step's. A step runs beginStep, then add for each touch, then endStep, which makes the
 * collected pairs current. Between steps, remove and touching work on the current pairs.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

namespace engine {

void ContactTracker::add(std::uint64_t a, std::uint64_t b, bool trigger) {
    if (a == b) return;
    // Ordering the ids makes add(7, 3) and add(3, 7) the same pair, so duplicates collapse in
    // endStep.
    next_.push_back(Pair{std::min(a, b), std::max(a, b), trigger});
}

ContactEvent ContactTracker::ending(const Pair& p) {
    return {p.trigger ? ContactKind::TriggerLeave : ContactKind::ContactStop, p.low, p.high};
}

void ContactTracker::endStep(std::vector<ContactEvent>& out) {
    std::sort(next_.begin(), next_.end());
    next_.erase(std::unique(next_.begin(), next_.end()), next_.end());
    // Both lists are sorted: one merge walk finds what began and what ended.
    size_t i = 0;
    size_t j = 0;
    std::vector<ContactEvent> stops;
    while (i < current_.size() || j < next_.size()) {
        // With 1-2 and 1-3 current and 1-3 and 2-3 next, 1-2 stops, 1-3 stays silent and 2-3
        // starts. The comparison includes the trigger flag, so a pair that changes kind both ends
        // and starts.
        if (j == next_.size() || (i < current_.size() && current_[i] < next_[j])) {
            stops.push_back(ending(current_[i++]));
        } else if (i == current_.size() || next_[j] < current_[i]) {
            const Pair& p = next_[j++];
            out.push_back(
                {p.trigger ? ContactKind::TriggerEnter : ContactKind::ContactStart, p.low, p.high});
        } else {
            ++i;
            ++j;
        }
    }
    out.insert(out.end(), stops.begin(), stops.end());
    // next_ now holds the old pairs, so beginStep must clear it before new ones are added.
    current_.swap(next_);
}

void ContactTracker::remove(std::uint64_t id, std::vector<ContactEvent>& out) {
    // Erasing keeps the remaining order, which the merge in endStep relies on.
    std::erase_if(current_, [&](const Pair& p) {
        if (p.low != id && p.high != id) return false;
        out.push_back(ending(p));
        return true;
    });
}

bool ContactTracker::touching(std::uint64_t a, std::uint64_t b) const {
    const std::uint64_t low = std::min(a, b);
    const std::uint64_t high = std::max(a, b);
    return std::any_of(current_.begin(), current_.end(),
                       [&](const Pair& p) { return p.low == low && p.high == high; });
}

}  // namespace engine
