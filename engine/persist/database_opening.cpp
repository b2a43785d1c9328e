/*
 * Runs the caller's `open` at most twice: on the file as found, and again once a damaged file has
 * been moved out of the way. The exception type picks the branch: StoreFileDamaged leads to the
 * move, while another std::exception leaves the file where it is. Each path that returns
 * InMemoryOnly has called `close` first, so the caller is not left with a half-open database.
 */
#include "engine/persist/database_opening.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <string>

#include "engine/persist/sqlite_layout.h"
#include "engine/persist/store_file.h"

namespace engine {
namespace {

std::int64_t unixSecondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

DatabaseOpened openDatabaseFile(const std::filesystem::path& path, const DatabaseWords& words,
                                ConsoleLog& log, const std::function<void()>& open,
                                const std::function<void()>& close) {
    const std::string name = std::string(words.file) + " " + path.string();
    // Shared ending of the three error messages; when `contents` is "values" it reads "; values
    // are kept in memory only".
    const std::string inMemory = std::string("; ") + words.contents + " are kept in memory only";
    std::string damage;
    try {
        open();
        return DatabaseOpened::AsItWas;
    } catch (const StoreFileDamaged& damaged) {
        damage = damaged.what();
    } catch (const std::exception& failure) {
        close();
        log.error(name + " could not be opened (" + failure.what() + ")" + inMemory);
        return DatabaseOpened::InMemoryOnly;
    }
    // This also drops whatever `open` had loaded before it met the damage, so the second attempt
    // starts clean.
    close();
    std::error_code error;
    const auto aside = moveAside(path, unixSecondsNow(), error);
    if (!aside) {
        log.error(name + " is damaged (" + damage + ") and could not be moved aside (" +
                  error.message() + ")" + inMemory);
        return DatabaseOpened::InMemoryOnly;
    }
    log.warning(name + " is damaged (" + damage + "); moved aside to " + aside->string() +
                ", starting with " + words.fresh);
    try {
        // There is no second move aside: a std::exception from the fresh file ends in memory, so
        // recovery cannot loop.
        open();
        return DatabaseOpened::AfterSettingDamagedAside;
    } catch (const std::exception& failure) {
        close();
        log.error(name + " could not be created (" + failure.what() + ")" + inMemory);
        return DatabaseOpened::InMemoryOnly;
    }
}

}  // namespace engine
