#pragma once
// Which pairs of colliders touch, step by step, and the events that follow from the changes.
// Pairs are keyed by collider ids (creation order), so events come out in the same order on
// every run, whatever the addresses.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

enum class ContactKind : std::uint8_t { TriggerEnter, TriggerLeave, ContactStart, ContactStop };

struct ContactEvent {
    ContactKind kind;
    std::uint64_t first;   // the lower collider id
    std::uint64_t second;  // the higher one
    bool operator==(const ContactEvent&) const = default;
};

class ContactTracker {
  public:
    // Starts collecting the pairs of one step.
    void beginStep() { next_.clear(); }
    // Collider `a` touches `b` in this step (a trigger pair when either is a trigger).
    void add(std::uint64_t a, std::uint64_t b, bool trigger);
    // Ends the step: appends starts for new pairs, then stops for pairs that ended, each group
    // in pair order.
    void endStep(std::vector<ContactEvent>& out);
    // Collider `id` takes part in nothing from now on: its pairs end at once and their stop
    // events are appended.
    void remove(std::uint64_t id, std::vector<ContactEvent>& out);
    bool touching(std::uint64_t a, std::uint64_t b) const;
    size_t pairCount() const { return current_.size(); }

  private:
    struct Pair {
        std::uint64_t low;
        std::uint64_t high;
        bool trigger;
        auto operator<=>(const Pair&) const = default;
    };
    static ContactEvent ending(const Pair& p);

    std::vector<Pair> current_;  // sorted, unique
    std::vector<Pair> next_;
};

}  // namespace engine
