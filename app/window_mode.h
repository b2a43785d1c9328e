#pragma once
// The windowed game: an SDL window with an OpenGL context, the frame loop paced by vsync and the
// frame cap, input from SDL events, the scene and UI drawn each frame.
#include <functional>

namespace engine {
class Engine;
class ReplayPlayer;
}  // namespace engine

namespace app {

class FrameStats;

struct WindowOptions {
    int frameCap = 60;                     // 30 or 60
    const char* screenshotFile = nullptr;  // --screenshot FILE: write a PNG after `frames`
    int frames = 0;                        // --frames N: quit after N frames (0: run until closed)
    // --replay FILE: the frames come from the recording, at its pace, and the window's own
    // input is ignored (closing it still stops the replay); the window closes at the end.
    engine::ReplayPlayer* replay = nullptr;
    // Where each frame's time and draw calls go (also shown by the F3 overlay); may be null.
    FrameStats* stats = nullptr;
    // Opens the first scene (false when it cannot: the window closes with exit code 1). It runs
    // on a second thread while the window and its OpenGL context open, and nothing else touches
    // the engine until it returns; empty when the scene is already there.
    std::function<bool()> openScene;
};

// Runs until the window closes or the engine asks to quit; returns the process exit code.
int runWindowed(engine::Engine& engine, const WindowOptions& options);

}  // namespace app
