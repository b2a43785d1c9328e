#pragma once
// `barnbreak --print-prefs`: the persisted keys of a data folder, one "KEY VALUE" a line.
#include <filesystem>
#include <iosfwd>

namespace engine {

// The persisted store's file inside a data folder.
std::filesystem::path storeFile(const std::filesystem::path& dataDir);

// Writes every key and its value, ordered by key; returns a process exit code (1 when there is
// no readable store). The file is only read: a damaged one is reported, not moved aside.
int listStore(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

}  // namespace engine
