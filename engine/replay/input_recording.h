#pragma once
// Records a run into a replay file while it plays: the start (seed, screen size, start time,
// network answer, persisted keys, other stored values), every input event in the frame that applied
// it, each frame's unscaled time where it was not the fixed step, the scene changes asked for from
// outside the frame loop (the first scene, a runner's loads), and the frame count at the end.
//
// One call attaches it to an engine, which then owns it:
//     engine::InputRecording::start(engine, "run.replay");
// The file is written as the run goes; the end line follows when the engine goes away (or on
// finish()). A recording covers a whole run, so it starts before the first frame.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/replay/replay_file.h"

namespace engine {

class Engine;

class InputRecording {
  public:
    // Null (and `error` says why) when the engine has run frames already or the file cannot
    // be written.
    static InputRecording* start(Engine& engine, const std::filesystem::path& file,
                                 std::string* error = nullptr);

    ~InputRecording();
    InputRecording(const InputRecording&) = delete;
    InputRecording& operator=(const InputRecording&) = delete;

    // Writes the end line now; nothing is recorded after it.
    void finish();
    const std::filesystem::path& file() const { return file_; }

  private:
    InputRecording(Engine& engine, std::filesystem::path file, std::ofstream out);
    void attach();
    // The run's start is taken when the first thing happens, so that whatever set the run up
    // before it (a scenario's prefs commands) is part of it.
    void begin();
    RecordingStart startFromOptions() const;
    void sceneRequested(const SceneRequest& request);
    void frameStarted();
    void applied(const InputEvent& event);
    void frameEnded();

    Engine& engine_;
    std::filesystem::path file_;
    std::ofstream out_;
    RecordingWriter writer_;
    std::vector<SceneRequest> requests_;  // written when the frame they precede starts
    bool begun_ = false;
    bool finished_ = false;
};

}  // namespace engine
