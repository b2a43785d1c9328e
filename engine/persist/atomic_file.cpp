/*
 * Runs create, write, sync, close, rename and folder sync in that order; a failure up to and
 * including the rename deletes the temporary file and leaves the target alone. The temporary name
 * depends only on the target, so a leftover from a killed run is truncated and reused.
 */
#include "engine/persist/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

// Reads errno, so it must be called right after the failing step, before any cleanup can overwrite
// it.
std::string failure(const char* step, const std::filesystem::path& path) {
    return std::string(step) + " " + path.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view text) {
    // write may take fewer bytes than asked: if 10 of 25 go out, the prefix is dropped and the
    // next round sends the other 15.
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

bool replaceFileAtomically(const std::filesystem::path& file, std::string_view text,
                           std::string& why) {
    const std::filesystem::path temp = file.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = failure("cannot create", temp);
        return false;
    }
    // The sync must come before the rename, or a power cut could leave the new name pointing at
    // missing or partial text.
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    if (!written) why = failure("cannot write", temp);
    const bool closed = ::close(fd) == 0;
    // A close error is reported only when the write succeeded, so the first failure keeps its
    // message.
    if (written && !closed) why = failure("cannot close", temp);
    if (!written || !closed) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        why = failure("cannot rename onto", file);
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    // The rename lives in the folder's entry: sync that too, or a power cut may undo it.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace engine
