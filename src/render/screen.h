#pragma once

#include <SDL.h>

// One frame on the 640 × 640 window: the well on the left; on the right the
// glowing frame with the next piece and the score bars inside it, and the
// chain bar beside the score while a chain runs; the sparks over everything.
// The first frame makes the three panel surfaces and the frame's colour
// cycler, which then serve for the rest of the run, across games. If a panel
// cannot be made, one line "Unable to create the <field|preview|score>
// panel: <SDL's error>" goes to standard output, nothing is drawn or kept,
// and false is returned; the next call tries again. Called by the frame loop
// once a frame, after the Field has resolved its clears. Game thread only.
bool drawScreen(SDL_Surface* screen);

// Everything drawScreen does except showing the frame: the whole frame is
// left on screen, which may be any surface, and SDL_Flip is not called.
bool composeScreen(SDL_Surface* screen);

// Test seam: makes the screen's 32-bit panel surfaces, or returns null with
// SDL's error set. nullptr puts back SDL's own software surfaces.
using PanelMaker = SDL_Surface* (*)(int width, int height);
void setPanelMaker(PanelMaker maker);
