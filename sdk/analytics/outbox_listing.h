#pragma once
// `barnbreak analytics`: prints the outbox of a data directory, one event a line.
#include <filesystem>
#include <iosfwd>

namespace sdk::analytics {

// The outbox file inside a data directory.
std::filesystem::path outboxFile(const std::filesystem::path& dataDir);

// Writes "SEQUENCE TIME NAME PARAMETERS" lines; returns a process exit code (1 when there is no
// outbox to read).
int listOutbox(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

}  // namespace sdk::analytics
