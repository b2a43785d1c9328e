#pragma once
// Opening a database file of ours. A damaged or foreign file is moved aside under a name of its
// own (never over an earlier one) and a fresh file is made; a file that cannot be used at all
// (an unwritable or missing folder, a full disk, a folder in its place) leaves the caller with
// its contents in memory. A failed open is never taken for damage.
#include <filesystem>
#include <functional>

#include "engine/core/log.h"

namespace engine {

// How the log names the file and what it holds.
struct DatabaseWords {
    const char* file;      // "persisted store"
    const char* contents;  // "values"
    const char* fresh;     // "an empty store"
};

enum class DatabaseOpened { AsItWas, AfterSettingDamagedAside, InMemoryOnly };

// `open` opens `path`, throwing StoreFileDamaged for a file that must not be used and anything
// else when it could not be opened; `close` drops whatever a failed `open` left behind (the
// file must be closed before it is renamed). Every outcome but a clean open is logged once.
DatabaseOpened openDatabaseFile(const std::filesystem::path& path, const DatabaseWords& words,
                                ConsoleLog& log, const std::function<void()>& open,
                                const std::function<void()>& close);

}  // namespace engine
