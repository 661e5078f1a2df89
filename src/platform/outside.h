// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <cstdint>

// A frame's slot. The game sleeps out what is left of it, so it never asks
// delay() for more.
constexpr uint32_t frameMilliseconds = 41;

// Where a game stands with the world outside it. A live game always plays
// on; a replay ends when its viewer closes it or its recording runs out.
enum class Standing {
    playing,
    quitAsked,  // the viewer pressed Escape or closed the window: end as a quit does
    exhausted,  // nothing more to replay, or the replay failed: end without a word
};

// Everything the game takes from outside itself goes through here: the seed
// of every game, every event it polls, the held keys, every reading of the
// millisecond clock, and whether the sound stream runs (the music calls
// drawRand() only then). Given the same answers in the same order, the game
// plays the same frames, pixels, sounds and console lines. The live world
// asks SDL and the C library, a Recorder writes the answers down as it
// passes them on, and a Player gives them again from a recording.
// Game thread only.
class Outside {
  public:
    virtual ~Outside() = default;

    // The seed of a new game, asked once at every game start.
    virtual uint32_t seed() = 0;
    // The next pending event, false once there is none; by the frame's event
    // pump and by the re-binding, which also polls while it waits.
    virtual bool pollEvent(SDL_Event& event) = 0;
    // One byte a key code below SDLK_LAST, non-zero while held, as of the
    // last event poll. Asked once at the start of every frame; the array
    // stays valid and unchanged until the next poll.
    virtual const Uint8* keyState() = 0;
    // Milliseconds since start: frame pacing, the glow colour, the music.
    virtual uint32_t ticks() = 0;
    // Sleeps out the rest of a frame's slot. A replay keeps the recorded
    // pace, or does not sleep at all.
    virtual void delay(uint32_t milliseconds) = 0;
    // Whether the music plays this frame, told whether the stream runs here.
    virtual bool soundRunning(bool streamRuns) = 0;
    // Every frame that ran its rules ends here, with its state final.
    virtual void frameDone() = 0;
    virtual Standing standing() const = 0;
};

// The world the game asks now: the live one unless another is set.
Outside& outside();
// Sets the world the game asks from now on; nullptr puts back the live one.
// The caller keeps ownership and keeps it alive while it is set.
void setOutside(Outside* world);
