/*
 * Turns the engine's callbacks into lines of a replay file. start() opens the file, hands the
 * recording to the engine as a service and hooks up the observers; the first scene, request or
 * frame then makes begin() write the header. Scene requests wait in a queue until the next frame
 * starts and gives them its number, while input events are written as they are applied. finish()
 * or the destructor adds the end line.
 */
#include "engine/replay/input_recording.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/net/reachability.h"
#include "engine/persist/int_store.h"
#include "engine/replay/start_values.h"

namespace engine {

InputRecording* InputRecording::start(Engine& engine, const std::filesystem::path& file,
                                      std::string* error) {
    auto fail = [&](const std::string& why) -> InputRecording* {
        if (error) *error = why;
        return nullptr;
    };
    if (engine.clock().now().frame != 0) {
        return fail("a recording starts before the first frame; " +
                    std::to_string(engine.clock().now().frame) + " frames have run");
    }
    if (engine.findService<InputRecording>()) return fail("the run is being recorded already");
    // Opening truncates, so this comes after the checks: a start refused by them leaves an earlier
    // file as it was.
    std::ofstream out(file, std::ios::trunc);
    if (!out) return fail("cannot write " + file.string());
    // The constructor is private: recordings exist only attached to an engine.
    InputRecording& recording = engine.addService(
        std::unique_ptr<InputRecording>(new InputRecording(engine, file, std::move(out))));
    recording.attach();
    return &recording;
}

// writer_ keeps a reference to the member out_, not to the parameter, so out_ has to be declared
// ahead of it.
InputRecording::InputRecording(Engine& engine, std::filesystem::path file, std::ofstream out)
    : engine_(engine), file_(std::move(file)), out_(std::move(out)), writer_(out_) {}

InputRecording::~InputRecording() {
    // The engine is going away: its other services may be gone already, so only the file and
    // the engine's own parts are touched here.
    if (finished_) return;
    // A run in which nothing happened has no header yet. It is built from the options alone, since
    // begin() would ask the services.
    if (!begun_) writer_.start(startFromOptions());
    writer_.end(engine_.clock().now().frame);
}

RecordingStart InputRecording::startFromOptions() const {
    RecordingStart start;
    start.seed = engine_.options().seed;
    start.startUnixMillis = engine_.options().startUnixMillis;
    start.screenWidth = engine_.options().screenWidth;
    start.screenHeight = engine_.options().screenHeight;
    return start;
}

void InputRecording::attach() {
    engine_.addSceneRequestObserver([this](const SceneRequest& r) { sceneRequested(r); });
    engine_.addFrameStartObserver([this] { frameStarted(); });
    engine_.addFrameObserver([this] { frameEnded(); });
    if (auto* input = engine_.findService<Input>())
        input->setAppliedObserver([this](const InputEvent& e) { applied(e); });
    // A scene of the build list opened before the recording began is its first scene.
    if (engine_.scene().buildIndex() >= 0) {
        begin();
        requests_.push_back({SceneRequest::When::Now, engine_.scene().buildIndex(), {}});
    }
}

// begin() comes first so that the end line has a header above it even when nothing was recorded.
// The engine's observers stay registered and check finished_, as does the destructor, which would
// otherwise write a second end line.
void InputRecording::finish() {
    if (finished_) return;
    begin();
    writer_.end(engine_.clock().now().frame);
    finished_ = true;
    if (auto* input = engine_.findService<Input>()) input->setAppliedObserver(nullptr);
}

void InputRecording::begin() {
    if (begun_) return;
    begun_ = true;
    RecordingStart start = startFromOptions();
    // With an input service present, its current screen size replaces the one in the options.
    if (const auto* input = engine_.findService<Input>()) {
        start.screenWidth = input->screenWidth();
        start.screenHeight = input->screenHeight();
    }
    if (const auto* network = engine_.findService<Network>()) start.online = network->reachable();
    if (const auto* store = engine_.findService<IntStore>()) start.prefs = store->entries();
    if (const auto* values = engine_.findService<StartValues>()) start.values = values->read();
    writer_.start(start);
}

void InputRecording::sceneRequested(const SceneRequest& request) {
    if (finished_) return;
    begin();
    requests_.push_back(request);
}

// Scene lines go out ahead of the frame time, the order writeRecording() uses too.
void InputRecording::frameStarted() {
    if (finished_) return;
    begin();
    const FrameTime& now = engine_.clock().now();
    for (const SceneRequest& r : requests_) writer_.scene(now.frame, r);
    requests_.clear();
    if (now.unscaledDt != kFixedStep) writer_.dt(now.frame, now.unscaledDt);
}

// Counts on frameStarted() having written the header, as it does not call begin() itself.
void InputRecording::applied(const InputEvent& event) {
    if (finished_) return;
    writer_.event(engine_.clock().now().frame, event);
}

void InputRecording::frameEnded() {
    // A run killed mid-way still leaves every finished frame in the file.
    if (!finished_) out_.flush();
}

}  // namespace engine
