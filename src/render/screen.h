// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <cstdint>

#include "render/glow_color.h"

// One frame on the 640 × 640 window: the well on the left; on the right the
// glowing frame with the next piece and the score bars inside it, and the
// chain bar beside the score while a chain runs; the sparks over everything.
// The first frame makes the three panel surfaces and the frame's colour
// cycler, which then serve for the rest of the run, across games. If a panel
// cannot be made, one line "Unable to create the <field|preview|score>
// panel: <SDL's error>" goes to standard output, nothing is drawn or kept,
// and false is returned; the next call tries again. The frame is then shown:
// the window it was composed on is flipped, or the frame is scaled into the
// window (game_window.h); the game's own frame is composed as kept. Called
// by the frame loop once a frame, after the Field has resolved its clears.
// Game thread only.
bool drawScreen(SDL_Surface* screen);

// Everything drawScreen does except showing the frame: the whole frame is
// left on screen, which may be any surface, and nothing is flipped. A kept
// screen holds the frame composed on it last, untouched since: there the
// cells of the well that the last frame and this one leave black are left
// as they are, and what is drawn on the screen is the same.
bool composeScreen(SDL_Surface* screen, bool kept = false);

// What a frame leaves of itself in the game when no one sees it (a headless
// replay): the glowing frame's colour takes the steps drawScreen would, with
// the same readings of the clock and the same drawRand() calls, and the
// sparks fly and go out as they would on that screen, which is neither drawn
// on nor shown. A frame drawn after it is composed whole. Called by the
// frame loop in place of drawScreen. Game thread only.
void passUnseenFrame(const SDL_Surface* screen);

// Starts the glow colour over, as at the first frame of the run: the next
// frame makes the colour cycler anew.
void restartGlow();

// Test seam: makes the screen's 32-bit panel surfaces, or returns null with
// SDL's error set. nullptr puts back SDL's own software surfaces.
using PanelMaker = SDL_Surface* (*)(int width, int height);
void setPanelMaker(PanelMaker maker);

// Test seam: the millisecond clock the glowing frame's colour follows (the
// outside world's by default). Its colour steps call drawRand(), so a test that
// must deal the same pieces sets a clock of its own before the first frame,
// when the colour cycler is made.
using GlowClock = uint32_t (*)();
void setGlowClock(GlowClock clock);

// Test seam: sees the colour of every glowing frame as it is drawn, the
// border's first and then, during a chain, the bar's.
using GlowColorObserver = void (*)(const GlowColor& color);
void setGlowColorObserver(GlowColorObserver observer);

// Test seam: the panels the frames are drawn into; all null before the first
// frame has made them.
struct ScreenPanels {
    const SDL_Surface* field;
    const SDL_Surface* preview;
    const SDL_Surface* score;
};
ScreenPanels screenPanels();
