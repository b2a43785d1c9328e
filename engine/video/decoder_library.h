#pragma once
// The engine service that makes video decoders. The decoder and the codec libraries it needs
// are loaded the first time one is asked for (a video's first play), not when the game starts:
// a run that plays no video never loads them.
#include <memory>
#include <string>

#include "engine/video/video_source.h"

namespace engine {

class VideoDecoderLibrary {
  public:
    // Null with `why` set when the library cannot be loaded.
    std::unique_ptr<VideoSource> makeDecoder(std::string& why);
    bool loaded() const { return make_ != nullptr; }

  private:
    using Factory = VideoSource* (*)();
    Factory make_ = nullptr;
    std::string failure_;  // why loading failed, once: it is not tried again
};

}  // namespace engine
