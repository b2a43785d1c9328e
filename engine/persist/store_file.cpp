/*
 * Moves a store file and its SQLite side files to a free name derived from a timestamp. The free
 * name is settled first, then the main file is renamed, then each side file that exists, stopping
 * at the first error.
 */
#include "engine/persist/store_file.h"

#include <string>

namespace engine {
namespace {

constexpr const char* kSidecars[] = {"-journal", "-wal", "-shm"};

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.native() + suffix);
}

std::optional<std::filesystem::path> freeName(const std::filesystem::path& file,
                                              std::int64_t unixSeconds) {
    const std::string base = ".damaged-" + std::to_string(unixSeconds);
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        // With 100 as the time, "prefs.sqlite" tries "prefs.sqlite.damaged-100", then
        // "prefs.sqlite.damaged-100-2".
        const auto candidate =
            withSuffix(file, attempt == 1 ? base : base + "-" + std::to_string(attempt));
        std::error_code ignored;
        // symlink_status does not follow links, so a dangling link also counts as a taken name.
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ignored))) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::int64_t unixSeconds, std::error_code& error) {
    error.clear();
    auto aside = freeName(file, unixSeconds);
    if (!aside) {
        error = std::make_error_code(std::errc::file_exists);
        return std::nullopt;
    }
    std::filesystem::rename(file, *aside, error);
    if (error) return std::nullopt;
    for (const char* sidecar : kSidecars) {
        const auto from = withSuffix(file, sidecar);
        std::error_code missing;
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, missing))) continue;
        // SQLite finds side files by database name plus suffix, so the suffix goes after the new
        // name, as in "prefs.sqlite.damaged-100-wal".
        std::filesystem::rename(from, withSuffix(*aside, sidecar), error);
        if (error) return std::nullopt;
    }
    return aside;
}

}  // namespace engine
