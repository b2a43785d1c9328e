/*
 * Narrows down what may be opened before any memory is spent: one status query settles existence
 * and kind, then the size is checked against the limit, and only then is a buffer allocated and
 * filled in a single read. Each failed step sets `why` and returns nothing.
 */
#include "engine/core/file_text.h"

#include <fstream>
#include <system_error>

namespace engine {

std::optional<std::string> readFileText(const std::filesystem::path& file, std::string& why,
                                        std::size_t maxBytes) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status)) {
        why = "no such file";
        return std::nullopt;
    }
    if (std::filesystem::is_directory(status)) {
        why = "a folder, not a file";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        why = "not a regular file";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > maxBytes) {
        // The shift turns bytes into whole mebibytes, so the default limit of 256 << 20 reads as
        // 256 MB.
        why = error ? "its size cannot be read"
                    : "larger than " + std::to_string(maxBytes >> 20U) + " MB";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    // A file that shrinks under us reads short; one that grew keeps its first `size` bytes.
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
        why = "cannot be read";
        return std::nullopt;
    }
    return text;
}

}  // namespace engine
