#pragma once
// The player's consent answer, kept in a small file of the data directory so that it holds in
// later runs. Each save replaces the file whole (written aside, then renamed over it).
#include <filesystem>

namespace sdk::ads {

enum class ConsentAnswer { None, Accepted, Declined };

class ConsentStore {
  public:
    // An empty path keeps the answer for this run only.
    explicit ConsentStore(std::filesystem::path file);
    ConsentAnswer answer() const { return answer_; }
    // Returns false when the file could not be written (the answer still holds for this run).
    bool save(ConsentAnswer answer);

  private:
    std::filesystem::path file_;
    ConsentAnswer answer_ = ConsentAnswer::None;
};

}  // namespace sdk::ads
