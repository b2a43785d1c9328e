// The decoder library's one entry point, looked up by name when it is loaded.
#include "engine/video/video_decoder.h"

// NOLINTNEXTLINE(readability-identifier-naming): a C symbol found with dlsym.
extern "C" engine::VideoSource* bb_new_video_decoder() {
    return new engine::VideoDecoder();
}
