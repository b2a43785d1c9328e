#pragma once
// The components a scene system advances each frame. Handlers run during the walk add and remove
// entries: a removal leaves a hole until the walk ends, and entries added during a walk wait for
// the next one.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class LiveList {
  public:
    void add(T& item) {
        if (std::find(items_.begin(), items_.end(), &item) == items_.end()) items_.push_back(&item);
    }
    void remove(T& item) {
        auto it = std::find(items_.begin(), items_.end(), &item);
        if (it == items_.end()) return;
        if (walking_) {
            *it = nullptr;
        } else {
            items_.erase(it);
        }
    }
    size_t size() const {
        return static_cast<size_t>(
            std::count_if(items_.begin(), items_.end(), [](const T* t) { return t; }));
    }
    template <class F>
    void forEach(F&& fn) {
        walking_ = true;
        const size_t count = items_.size();
        for (size_t i = 0; i < count; ++i) {
            if (T* t = items_[i]) fn(*t);
        }
        walking_ = false;
        std::erase(items_, nullptr);
    }

  private:
    std::vector<T*> items_;
    bool walking_ = false;
};

}  // namespace engine
