// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <array>

// The soak player's keyboard. Presses and releases go into SDL's event queue
// as this frame's events; the keys held form the key-state array that the
// next frame reads, just as SDL's own array shows the keyboard as of the
// previous frame's event pump.
class VirtualKeyboard {
  public:
    // Key down now; seen held from the next frame on.
    void press(SDLKey key);
    // Key up now; seen up from the next frame on.
    void release(SDLKey key);
    // Down and up within the frame: the Field sees the press, never a held key.
    void tap(SDLKey key);
    // Pressed and not yet released, as the player has it now.
    bool isDown(SDLKey key) const { return down[key] != 0; }
    // Pressed in this frame, tapped or held.
    bool wasPressed(SDLKey key) const { return pressed[key] != 0; }

    // The array for this frame's runFrame.
    const Uint8* heldState() const { return held.data(); }
    // After the frame: this frame's presses and releases become what is held.
    void endFrame();
    // Events that SDL's queue refused; the Field never saw them.
    int lostEvents() const { return lost; }

  private:
    void push(Uint8 type, SDLKey key);

    std::array<Uint8, SDLK_LAST> held{};
    std::array<Uint8, SDLK_LAST> down{};
    std::array<Uint8, SDLK_LAST> pressed{};
    int lost = 0;
};
