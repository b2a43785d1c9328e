// Turns SDL's window events into queued input. Kept apart so that only this file sees SDL.
#include <SDL.h>

#include <cmath>

#include "engine/input/input.h"

namespace engine {

namespace {

// Scancodes name a key by its place on the keyboard, so "W" stays the same physical key whatever
// layout the player uses.
std::string keyName(SDL_Scancode code) {
    // Android's back button is the game's back key.
    if (code == SDL_SCANCODE_AC_BACK) return std::string(kBackKey);
    return SDL_GetScancodeName(code);
}

bool minimised(Uint32 windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    // A window id that SDL does not know counts as not minimised, so a focus event for it still
    // goes through.
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
}

}  // namespace

void Input::readWindowSize(SDL_Window* window) {
    if (!window) return;
    int points[2] = {0, 0};
    int pixels[2] = {0, 0};
    SDL_GetWindowSize(window, &points[0], &points[1]);
    SDL_GetWindowSizeInPixels(window, &pixels[0], &pixels[1]);
    setWindowSize(Vec2{static_cast<float>(points[0]), static_cast<float>(points[1])}, pixels[0],
                  pixels[1]);
}

// Maps SDL's finger to a small touch id. The device is part of the key so that equal finger ids on
// two devices stay apart. Only a finger going down allocates; a motion or lift of an unknown
// finger gets -1 and is dropped by the caller.
int Input::fingerSlot(std::int64_t device, std::int64_t finger, bool allocate) {
    const auto key = std::make_pair(device, finger);
    if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The smallest free id from 1 up: touch 0 is the mouse.
    int id = 1;
    // The map is ordered by device and finger, not by id, so each candidate needs a full scan.
    // With ids 1 and 3 in use, 1 is found taken, the scan restarts with 2, finds no match and
    // returns 2.
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& entry : fingers_) {
            if (entry.second == id) {
                taken = true;
                ++id;
                break;
            }
        }
    }
    fingers_[key] = id;
    return id;
}

void Input::feedSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return;
            const Vec2 at =
                Vec2{static_cast<float>(event.button.x), static_cast<float>(event.button.y)} *
                pixelsPerPoint_;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            mousePosition_ = at;
            // Drops a repeated state, such as the button coming up after a focus loss has already
            // cancelled the drag.
            if (down == mouseDown_) return;
            mouseDown_ = down;
            injectTouch(0, down ? TouchPhase::Began : TouchPhase::Ended, at);
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            mousePosition_ =
                Vec2{static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)} *
                pixelsPerPoint_;
            // Touch 0 exists only while the button is down, so a hovering mouse queues nothing and
            // just updates the stored position.
            if (mouseDown_) injectTouch(0, TouchPhase::Moved, mousePosition_);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            const bool down = event.type == SDL_FINGERDOWN;
            const int id = fingerSlot(event.tfinger.touchId, event.tfinger.fingerId, down);
            if (id < 0) return;
            // Finger positions arrive as 0..1 of the window.
            const Vec2 at{event.tfinger.x * static_cast<float>(latestWidth_),
                          event.tfinger.y * static_cast<float>(latestHeight_)};
            if (event.type == SDL_FINGERUP) {
                // The id is free at once, so a new finger may take it before the next frame. Its
                // "began" is queued behind this "ended", and applyTouch holds it back a frame, so
                // the two touches do not blend.
                fingers_.erase(std::make_pair(event.tfinger.touchId, event.tfinger.fingerId));
                injectTouch(id, TouchPhase::Ended, at);
            } else {
                injectTouch(id, down ? TouchPhase::Began : TouchPhase::Moved, at);
            }
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // applyKey would ignore repeats as well; stopping them here keeps them out of the
            // queue and away from the observer.
            if (event.key.repeat != 0) return;
            injectKey(keyName(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
            return;
        // In this event "which" is a device index, as the two calls below expect; in the removal
        // event it is an instance id, hence the different lookup there.
        case SDL_CONTROLLERDEVICEADDED:
            // Opened controllers stay open for the run; SDL closes them at shutdown.
            if (SDL_IsGameController(event.cdevice.which) &&
                SDL_GameControllerOpen(event.cdevice.which) != nullptr) {
                injectGamepadConnected(true);
            }
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which))
                SDL_GameControllerClose(pad);
            // When this is false, apply clears the axes and releases the pad buttons still held.
            injectGamepadConnected(SDL_NumJoysticks() > 0);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name = SDL_GameControllerGetStringForButton(
                static_cast<SDL_GameControllerButton>(event.cbutton.button));
            if (name) injectGamepadButton(name, event.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const char* name = SDL_GameControllerGetStringForAxis(
                static_cast<SDL_GameControllerAxis>(event.caxis.axis));
            // A full push of 32767 gives 1 and 16384 about 0.5. The lowest reading, -32768, lands
            // just under -1, and inject clamps it.
            if (name) injectGamepadAxis(name, static_cast<float>(event.caxis.value) / 32767.0F);
            return;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    if (SDL_Window* window = SDL_GetWindowFromID(event.window.windowID)) {
                        readWindowSize(window);
                    } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        // No such window here: the event's size is in points, at the known scale.
                        const Vec2 points{static_cast<float>(event.window.data1),
                                          static_cast<float>(event.window.data2)};
                        // At a known scale of 1.5, an event size of 800x600 points becomes
                        // 1200x900 pixels. setWindowSize then divides the two again, so the scale
                        // stays the same apart from rounding.
                        const Vec2 pixels = points * pixelsPerPoint_;
                        setWindowSize(points, static_cast<int>(std::lround(pixels.x)),
                                      static_cast<int>(std::lround(pixels.y)));
                    }
                    return;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (mouseDown_) {
                        // The button may be released outside the window; the drag is over.
                        mouseDown_ = false;
                        // Queued before the focus change so the drag ends first, at the last known
                        // mouse position, since this event carries none.
                        injectTouch(0, TouchPhase::Cancelled, mousePosition_);
                    }
                    injectFocus(false);
                    return;
                case SDL_WINDOWEVENT_MINIMIZED:
                    injectFocus(false);
                    return;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    // Focus comes back to a minimised window before it is restored.
                    if (!minimised(event.window.windowID)) injectFocus(true);
                    return;
                default:
                    return;
            }
        default:
            return;
    }
}

}  // namespace engine
