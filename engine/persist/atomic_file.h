#pragma once
// Replacing a small file whole, so that a crash or a kill at any moment leaves either the old
// text or the new one, never a mix: the text goes to a file beside it, is synced, and is then
// renamed over the old one; the folder is synced so the rename itself is on disk.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// False when any step failed; `why` then says which and why. The old file is left as it was.
bool replaceFileAtomically(const std::filesystem::path& file, std::string_view text,
                           std::string& why);

}  // namespace engine
