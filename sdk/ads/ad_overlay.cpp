/*
 * Keeps the state of one ad on screen. advance() runs the countdown, which unlocks closing and
 * earns the reward, while click() and close() pass the player's presses on to the ad. Once close()
 * succeeds, all three do nothing more.
 */
#include "sdk/ads/ad_overlay.h"

#include <algorithm>

namespace sdk::ads {

AdOverlay::AdOverlay(std::shared_ptr<FullScreenAd> ad, float countdownSeconds, Reward reward,
                     std::function<void(const Reward&)> onReward)
    : ad_(std::move(ad)), reward_(std::move(reward)), onReward_(std::move(onReward)) {
    model_.kind = ad_->kind();
    model_.headline = ad_->responseInfo();
    model_.secondsLeft = std::max(0.0F, countdownSeconds);
    model_.closeOffered = model_.kind == AdKind::Rewarded || model_.secondsLeft <= 0.0F;
    // With no countdown the reward is earned during construction, without waiting for a first
    // advance().
    if (model_.kind == AdKind::Rewarded && model_.secondsLeft <= 0.0F) advance(0.0F);
}

void AdOverlay::advance(float seconds) {
    if (finished_) return;
    model_.secondsLeft = std::max(0.0F, model_.secondsLeft - seconds);
    if (model_.secondsLeft > 0.0F) return;
    model_.closeOffered = true;
    // rewardEarned makes the grant happen once, although later calls reach this point again with
    // zero seconds left.
    if (model_.kind == AdKind::Rewarded && !model_.rewardEarned) {
        model_.rewardEarned = true;
        if (onReward_) {
            // The reward callback is raised like every other event of the ad.
            ad_->raise([cb = onReward_, r = reward_](FullScreenAd&) { cb(r); });
        }
    }
}

void AdOverlay::click() {
    if (!finished_) ad_->raiseClicked();
}

bool AdOverlay::close() {
    if (finished_ || !model_.closeOffered) return false;
    // Set before the event is raised, so a handler that calls close() again just gets false.
    finished_ = true;
    ad_->raiseClosed();
    return true;
}

}  // namespace sdk::ads
