#pragma once
// Whether the back key (Escape on desktop) went down this frame. The input module is adapted to
// this as an engine service; without one the back key is never pressed.
namespace game {

class BackKeyInput {
  public:
    virtual ~BackKeyInput() = default;
    virtual bool backPressedThisFrame() const = 0;
};

}  // namespace game
