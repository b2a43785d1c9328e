#pragma once
// Runs one of the controller's steps wrapped by every hook on the character: the first hook is
// the outermost. A hook that forgets to call its inner step, or calls it twice, still gets the
// step run exactly once (after it, when it forgot), so the character never loses a jump or a hit.
#include <functional>
#include <vector>

#include "kits/character/character_hooks.h"

namespace kits {

template <class Around>
void runAroundHooks(const std::vector<CharacterHooks*>& hooks, const Around& around,
                    const std::function<void()>& kitStep) {
    bool ran = false;
    std::function<void()> step = [&] {
        if (ran) return;
        ran = true;
        kitStep();
    };
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
        CharacterHooks* hook = *it;
        std::function<void()> inner = step;
        step = [hook, inner, &around] { around(*hook, inner); };
    }
    const auto finish = [&] {
        if (ran) return;
        ran = true;
        kitStep();
    };
    try {
        step();
    } catch (...) {
        // A hook that failed before its inner step still lets the kit's own step happen.
        finish();
        throw;
    }
    finish();
}

}  // namespace kits
