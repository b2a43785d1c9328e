#pragma once
// Where a fuzz target keeps the files it writes while it runs: a fresh folder for this process,
// on a memory file system when there is one (the store syncs every write, which would be slow
// on a disk), removed when the process ends.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace fuzzing {

class ScratchDir {
  public:
    explicit ScratchDir(const std::string& name) {
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const auto base =
            std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path(ec);
        path_ = base / ("bb-fuzz-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_, ec);
        std::filesystem::create_directories(path_, ec);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace fuzzing
