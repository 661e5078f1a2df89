// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

// The game pads, seen as SDL 1.2's joystick events of the first pad, its
// buttons numbered as Linux numbers an Xbox-style pad's (input/pad_layout.h).
// Game thread only.

// Called between frames, outside the frame's timed work, by the world that
// turns the pad into keys. The desktop opens a pad when one is there, looks
// again for one at most once a second while none is open (SDL 1.2 finds
// pads only when its joystick part starts) and notices the open one going
// away; the page reads its pads once a frame. Returns true when the pad in
// use has gone away since the last call: everything it held is let go.
bool lookForPads();

// The next of the pad's events that the platform keeps itself (the page's);
// false when none waits. The desktop's come in SDL's own event queue, and
// it keeps none here.
bool pollPadEvent(SDL_Event& event);
