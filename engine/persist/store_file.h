#pragma once
// Keeping a damaged store file for later inspection instead of overwriting it.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

// Renames `file` to "<file>.damaged-<unixSeconds>" (with "-2", "-3", ... when that name is
// taken), together with SQLite's journal and WAL files beside it, so that a new store at `file`
// never replays another file's journal. Returns the new name, or nothing when `file` (or a
// journal beside it) could not be moved; `error` then says why.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::int64_t unixSeconds, std::error_code& error);

}  // namespace engine
