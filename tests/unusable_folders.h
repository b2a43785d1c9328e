#pragma once
// Data folders a file cannot be kept in, each made in its own way inside a test's folder: the
// store and the outbox must start from them with one error and go on in memory.
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "tests/temp_dir.h"

namespace testsupport {

struct UnusableFolder {
    const char* name;
    // Returns the data folder to start with; `file` is the name the test will open in it.
    std::function<std::filesystem::path(const TempDir&, const std::string& file)> make;
};

inline const UnusableFolder kUnusableFolders[] = {
    {"FileWhereTheFolderShouldBe",
     [](const TempDir& dir, const std::string&) {
         std::ofstream(dir / "data") << "not a folder";
         return dir / "data";
     }},
    {"PathPastPathMax",
     [](const TempDir& dir, const std::string&) {
         std::filesystem::path deep = dir.path();
         for (int i = 0; i < 20; ++i) deep /= std::string(250, 'a');
         return deep;
     }},
    // Even root cannot make a folder there.
    {"FolderThatCannotBeCreated",
     [](const TempDir&, const std::string&) { return std::filesystem::path("/proc/bb"); }},
    {"DirectoryWhereTheFileShouldBe",
     [](const TempDir& dir, const std::string& file) {
         std::filesystem::create_directories(dir / "data" / file);
         return dir / "data";
     }},
};

inline void PrintTo(const UnusableFolder& c, std::ostream* out) {
    *out << c.name;
}

}  // namespace testsupport
