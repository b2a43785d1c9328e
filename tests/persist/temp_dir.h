/*
 * Names a folder after the process id and the running test, clears whatever an earlier run left
 * there, and deletes it with its contents when the object dies. Keep one alive per test: a second
 * would get the same name and empty the first one's folder.
 */
#pragma once
// A fresh folder per test under the system's temporary directory, removed afterwards.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine::test {

class TempDir {
  public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "bb-persist-" + std::to_string(getpid());
        if (info != nullptr) name += std::string("-") + info->name();
        // Parameterised tests have a slash in their name, which would otherwise make a nested
        // folder.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The overload taking an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Names of the entries in the folder that start with `prefix`.
    std::vector<std::filesystem::path> entriesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                found.push_back(entry.path());
        }
        return found;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace engine::test
