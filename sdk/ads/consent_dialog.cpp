#include "sdk/ads/consent_dialog.h"

namespace sdk::ads {

void ConsentDialog::choose(ConsentChoice choice) {
    if (done_) return;
    done_ = true;
    // The callback may close this dialog: move it out first.
    auto answered = std::move(answered_);
    if (answered) answered(choice);
}

}  // namespace sdk::ads
