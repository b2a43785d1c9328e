#include "engine/persist/module.h"

#include <memory>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/persist/data_dir.h"
#include "engine/persist/int_store.h"
#include "engine/persist/store_listing.h"

namespace engine {

void registerPersistModule(Engine& engine) {
    std::filesystem::path dir = engine.options().dataDir;
    if (dir.empty()) dir = userDataDirFromEnvironment();
    std::error_code error;
    if (dir.empty()) {
        // No home folder at all: the working directory is the only place left to keep progress.
        dir = std::filesystem::current_path(error);
        engine.log().warning("no data folder found; keeping the persisted store in " +
                             dir.string());
    }
    std::filesystem::create_directories(dir, error);
    if (error) {
        // The store then fails to open and says so; the game still runs from memory.
        engine.log().error("could not create data folder " + dir.string() + " (" + error.message() +
                           ")");
    }
    engine.addService(std::make_unique<IntStore>(storeFile(dir), engine.log()));
}

}  // namespace engine
