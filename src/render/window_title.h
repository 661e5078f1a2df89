// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>

// The window's title says what the window itself does not: "chromawell",
// then, each after " — ", the banked score once it is above 0 ("1240
// points"), the best game kept once there is one ("best 5120"), "paused"
// while the game is paused, "muted" while it is silent, and during a
// re-binding the key it asks for ("press a key for LEFT (1 of 7)"). The
// title is set only when it changes. Game thread only.

// The title is UTF-8 (its dashes), and SDL hands it to the window manager
// in the character set of the C library's locale: so the locale's character
// set is the player's own where that is UTF-8, and C.UTF-8 otherwise. Called
// once, before SDL starts; nothing else the game prints or reads depends on
// the character set.
void useUtf8Titles();

// When a game starts, and after every frame, with the banked score and the
// pause.
void showPlayInTitle(int32_t bankedScore, bool paused, bool muted);
// At every prompt of a re-binding, with the name of the action asked for and
// its number, from 1 to `of`; the state of play stays before it.
void showRebindingInTitle(const std::string& action, int number, int of);

// The points of the best game kept, shown from the next title on; noBest
// (the start) shows none. Called by the session that keeps best games.
constexpr int32_t noBest = -1;
void showBestInTitle(int32_t best);

// The title for a state of play, with what a re-binding asks (empty when
// none runs) and the best game's points.
std::string titleFor(int32_t bankedScore, bool paused, bool muted, const std::string& prompt,
                     int32_t best = noBest);
