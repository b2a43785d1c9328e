/*
 * Replays by rebuilding the recorded starting state once, during construction, and then driving
 * the engine one frame per step. Two cursors move through the recording: the frame number advances
 * on each step, while the entry index advances only when the next stored entry carries that
 * number. Frames without an entry therefore still run, with the fixed time step and no input.
 */
#include "engine/replay/replay_player.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/net/reachability.h"
#include "engine/persist/int_store.h"
#include "engine/replay/start_values.h"

namespace engine {

EngineOptions engineOptionsFor(const Recording& recording, EngineOptions base) {
    base.seed = recording.start.seed;
    base.screenWidth = recording.start.screenWidth;
    base.screenHeight = recording.start.screenHeight;
    base.startUnixMillis = recording.start.startUnixMillis;
    return base;
}

ReplayPlayer::ReplayPlayer(Engine& engine, Recording recording)
    : engine_(engine), recording_(std::move(recording)) {
    setUp();
}

void ReplayPlayer::setUp() {
    const RecordingStart& start = recording_.start;
    // Emptying the store first keeps a leftover key from being read in a run that was recorded
    // without it.
    if (auto* store = engine_.findService<IntStore>()) {
        store->deleteAll();
        for (const auto& [key, value] : start.prefs) store->set(key, value);
    }
    for (const auto& [name, value] : start.values) {
        if (!StartValues::of(engine_).write(name, value))
            engine_.log().warning("the recording's start value \"" + name +
                                  "\" means nothing to this game; the replay may differ");
    }
    if (auto* network = engine_.findService<Network>(); network && start.online) {
        network->force(*start.online ? NetworkReachability::Reachable
                                     : NetworkReachability::NotReachable);
    }
    // An engine made for another screen takes the recorded one in the first frame, before
    // anything reads it.
    if (auto* input = engine_.findService<Input>();
        input && (input->screenWidth() != start.screenWidth ||
                  input->screenHeight() != start.screenHeight)) {
        input->setScreenSize(start.screenWidth, start.screenHeight);
    }
}

// Entries must be in ascending frame order, since only the next one is compared. With entries for
// frames 1 and 4, frames 2 and 3 return null and the index waits for 4.
const RecordedFrame* ReplayPlayer::frameData(std::uint64_t number) {
    const auto& frames = recording_.frames;
    if (nextEntry_ < frames.size() && frames[nextEntry_].number == number)
        return &frames[nextEntry_++];
    return nullptr;
}

bool ReplayPlayer::step() {
    if (finished()) return false;
    const RecordedFrame* f = frameData(nextFrame_++);
    float dt = kFixedStep;
    if (f) {
        for (const SceneRequest& r : f->scenes) {
            if (r.when == SceneRequest::When::AtFrameEnd) {
                engine_.requestLoad(r.buildIndex);
            } else if (r.buildIndex >= 0 || r.file.empty()) {
                engine_.loadNow(r.buildIndex);
            } else {
                engine_.loadFile(r.file);
            }
        }
        if (auto* input = engine_.findService<Input>()) {
            for (const InputEvent& e : f->events) input->inject(e);
        }
        if (f->dt) dt = *f->dt;
    }
    engine_.runFrame(dt);
    return true;
}

void ReplayPlayer::runToEnd() {
    // Quit is tested first, so a quit asked for during one frame prevents the next.
    while (!engine_.quitRequested() && step()) {
    }
}

}  // namespace engine
