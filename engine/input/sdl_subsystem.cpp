#include "engine/input/sdl_subsystem.h"

#include <SDL.h>

namespace engine {

SdlSubsystem::SdlSubsystem(std::uint32_t flags) : flags_(flags) {
    ok_ = SDL_InitSubSystem(flags_) == 0;
    if (!ok_) error_ = SDL_GetError();
}

SdlSubsystem::~SdlSubsystem() {
    if (ok_) SDL_QuitSubSystem(flags_);
    // SDL counts each subsystem's users; with none left, what SDL set up on the way (its D-Bus
    // connections among it) goes too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace engine
