#include "sdk/ads/delivery.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.h"

namespace sdk::ads {

Delivery::~Delivery() {
    // Background deliveries finish before the SDK goes away.
    workers_.clear();
}

void Delivery::after(double seconds, Task task) {
    timed_.push_back(Timed{now_ + std::max(0.0, seconds), order_++, std::move(task)});
}

void Delivery::raise(Task task) {
    if (mainThread_) {
        std::lock_guard lock(queueMutex_);
        queue_.push_back(std::move(task));
        return;
    }
    workers_.emplace_back([this, t = std::move(task)] { run(t); });
}

void Delivery::advance(double unscaledNow) {
    now_ = std::max(now_, unscaledNow);
    // Work finishing now may start more work; that waits for its own due time.
    std::vector<Timed> due;
    auto split = std::stable_partition(timed_.begin(), timed_.end(),
                                       [&](const Timed& t) { return t.due > now_; });
    std::move(split, timed_.end(), std::back_inserter(due));
    timed_.erase(split, timed_.end());
    std::sort(due.begin(), due.end(), [](const Timed& a, const Timed& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const Timed& t : due) run(t.task);
    drain();
}

void Delivery::drain() {
    for (;;) {
        Task task;
        {
            std::lock_guard lock(queueMutex_);
            if (queue_.empty()) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        run(task);
    }
}

bool Delivery::idle() const {
    std::lock_guard lock(queueMutex_);
    return queue_.empty() && timed_.empty();
}

void Delivery::run(const Task& task) const {
    // A failing callback of the game must not take the SDK's delivery down with it.
    try {
        task();
    } catch (const std::exception& e) {
        log_.error(std::string("ads SDK callback failed: ") + e.what());
    } catch (...) {
        log_.error("ads SDK callback failed");
    }
}

}  // namespace sdk::ads
