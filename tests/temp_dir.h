/*
 * Gives a test a folder of its own. The constructor joins a stem, the process id and a running
 * counter into a name, then creates the folder; the destructor deletes the tree.
 */
#pragma once
// A fresh directory under the system's temporary folder, removed with everything in it.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace testsupport {

class TempDir {
  public:
    // Named after the running test.
    TempDir() : TempDir(currentTestName()) {}
    explicit TempDir(const std::string& stem) {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A process id can come round again and meet a leftover folder of the same name, so that
        // is cleared first.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error code a failed removal doesn't throw, which would end the program from a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy's destructor would delete the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Entries in the folder whose names start with `prefix`.
    std::vector<std::filesystem::path> entriesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                found.push_back(entry.path());
        }
        return found;
    }

  private:
    static std::string currentTestName() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string("bb-") + info->name() : "bb-test";
        // A parameterised test's name holds a slash: Reads/0 would be a nested path, so it becomes
        // Reads_0.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        return name;
    }

    std::filesystem::path path_;
};

}  // namespace testsupport
