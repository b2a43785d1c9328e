#pragma once
// The consent form the player answers: what it shows and which choices it offers. This is the
// presenter; a UI view draws `model()` and forwards the chosen button to accept() or decline().
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sdk::ads {

enum class ConsentChoice { Accept, Decline };

struct ConsentDialogModel {
    std::string title;
    std::string message;
    std::vector<std::pair<ConsentChoice, std::string>> choices;  // in button order
};

class ConsentDialog {
  public:
    ConsentDialog(ConsentDialogModel model, std::function<void(ConsentChoice)> answered)
        : model_(std::move(model)), answered_(std::move(answered)) {}

    const ConsentDialogModel& model() const { return model_; }
    bool answered() const { return done_; }
    void accept() { choose(ConsentChoice::Accept); }
    void decline() { choose(ConsentChoice::Decline); }
    // Only the first answer counts.
    void choose(ConsentChoice choice);

  private:
    ConsentDialogModel model_;
    std::function<void(ConsentChoice)> answered_;
    bool done_ = false;
};

}  // namespace sdk::ads
