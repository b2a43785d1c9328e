#pragma once
// When and on which thread the ads SDK raises its completions and ad events. Simulated network
// work finishes after a delay measured on the engine's unscaled clock; the result is then raised
// either on the engine's main thread, through a queue drained once per frame, or (as the SDK
// does by default) on a background thread.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
class ConsoleLog;
}

namespace sdk::ads {

class Delivery {
  public:
    using Task = std::function<void()>;

    explicit Delivery(engine::ConsoleLog& log) : log_(log) {}
    ~Delivery();
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

    void setMainThread(bool onMainThread) { mainThread_ = onMainThread; }
    bool mainThread() const { return mainThread_; }

    // Finishes simulated network work `seconds` from now; `task` then raises its results.
    void after(double seconds, Task task);
    // Raises an event or completion on the thread the options ask for.
    void raise(Task task);

    // Main thread, once per frame: runs the work that is due, then drains the event queue.
    void advance(double unscaledNow);
    void drain();
    bool idle() const;

  private:
    struct Timed {
        double due;
        std::uint64_t order;
        Task task;
    };
    void run(const Task& task) const;

    engine::ConsoleLog& log_;
    std::atomic<bool> mainThread_{false};
    double now_ = 0.0;
    std::uint64_t order_ = 0;
    std::vector<Timed> timed_;
    mutable std::mutex queueMutex_;
    std::deque<Task> queue_;
    std::vector<std::jthread> workers_;
};

}  // namespace sdk::ads
