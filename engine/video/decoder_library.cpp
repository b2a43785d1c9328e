#include "engine/video/decoder_library.h"

#include <dlfcn.h>

namespace engine {

std::unique_ptr<VideoSource> VideoDecoderLibrary::makeDecoder(std::string& why) {
    if (!make_ && failure_.empty()) {
        // Kept loaded for the rest of the run: decoders made from it may live until the end.
        void* library = dlopen(BB_VIDEO_DECODER_FILE, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* error = dlerror();
            failure_ = std::string("the video decoder library cannot be loaded: ") +
                       (error ? error : BB_VIDEO_DECODER_FILE);
        } else if (void* entry = dlsym(library, "bb_new_video_decoder")) {
            make_ = reinterpret_cast<Factory>(entry);  // NOLINT: how dlsym hands out functions
        } else {
            failure_ = "the video decoder library has no decoder";
        }
    }
    if (!make_) {
        why = failure_;
        return nullptr;
    }
    return std::unique_ptr<VideoSource>(make_());
}

}  // namespace engine
