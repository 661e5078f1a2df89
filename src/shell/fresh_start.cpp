// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/fresh_start.h"

#include "audio/music.h"
#include "field/field.h"
#include "render/particles.h"
#include "render/screen.h"

void startAsTheFirstGame() {
    // The lost game's last frame made the next Field from the old seed's
    // draws; as at the start of the run, the first frame makes it from the
    // new one.
    discardField();
    // A particle takes itself out of the list as it goes.
    while (!particles.empty()) {
        delete particles.front();
    }
    restartGlow();
    currentChord = 0;
    pulsePattern = 0;
}
