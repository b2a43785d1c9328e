#pragma once
// Checks a TrueType file before stb_truetype reads it. stb_truetype trusts every offset and
// count in the file, so a truncated or damaged font would make it read far past the end, loop
// on its own glyphs or stop on an assertion. Every table and structure it reads for the calls
// the UI makes (metrics, the character map, outlines, kerning) is checked against the file's
// size here first.
#include <optional>
#include <span>
#include <string>

namespace engine {

// What is wrong with the font file's bytes, or nothing when stb_truetype can read them safely.
std::optional<std::string> findFontDamage(std::span<const unsigned char> file);

}  // namespace engine
