/*
 * Keeps scripts and their live flags in two parallel arrays, with each script storing its own
 * index, so that adding, flagging and dropping need no search. Indexes hold until compact, which
 * must not run during a pass.
 */
#include "engine/core/script_pass_list.h"

#include "engine/core/script.h"

namespace engine {

void ScriptPassList::add(Script& script) {
    auto& place = script.passPlace_[slot_];
    if (place != Script::kNoPlace) return;
    place = static_cast<std::uint32_t>(scripts_.size());
    scripts_.push_back(&script);
    live_.push_back(script.live() ? 1 : 0);
}

void ScriptPassList::setLive(Script& script, bool live) {
    const auto place = script.passPlace_[slot_];
    if (place != Script::kNoPlace) live_[place] = live ? 1 : 0;
}

void ScriptPassList::drop(Script& script) {
    auto& place = script.passPlace_[slot_];
    if (place == Script::kNoPlace) return;
    scripts_[place] = nullptr;
    live_[place] = 0;
    place = Script::kNoPlace;
    gaps_ = true;
}

void ScriptPassList::compact() {
    if (!gaps_) return;
    gaps_ = false;
    size_t kept = 0;
    // Survivors slide down in order: with A, null, C, the script C moves from 2 to 1, its stored
    // place follows, and the size becomes 2.
    for (size_t i = 0; i < scripts_.size(); ++i) {
        Script* s = scripts_[i];
        if (!s) continue;
        scripts_[kept] = s;
        live_[kept] = live_[i];
        s->passPlace_[slot_] = static_cast<std::uint32_t>(kept);
        ++kept;
    }
    scripts_.resize(kept);
    live_.resize(kept);
}

}  // namespace engine
