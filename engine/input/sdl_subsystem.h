#pragma once
// One SDL subsystem (audio, video, game controllers) held for as long as this lives. When the
// last one held goes, SDL itself is shut down, so nothing SDL set up on the way (its D-Bus
// connection among it) outlives the engine.
#include <cstdint>
#include <string>

namespace engine {

class SdlSubsystem {
  public:
    explicit SdlSubsystem(std::uint32_t flags);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    bool ok() const { return ok_; }
    // SDL's reason when the subsystem could not start.
    const std::string& error() const { return error_; }

  private:
    std::uint32_t flags_;
    bool ok_ = false;
    std::string error_;
};

}  // namespace engine
