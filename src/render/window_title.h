#pragma once

#include <cstdint>
#include <string>

// The window's title says what the window itself does not: "chromawell",
// then, each after " — ", the banked score once it is above 0 ("1240
// points"), "paused" while the game is paused, "muted" while it is silent,
// and during a re-binding the key it asks for ("press a key for LEFT (1 of
// 7)"). The title is set only when it changes. Game thread only.

// When a game starts, and after every frame, with the banked score and the
// pause.
void showPlayInTitle(int32_t bankedScore, bool paused, bool muted);
// At every prompt of a re-binding, with the name of the action asked for and
// its number, from 1 to `of`; the state of play stays before it.
void showRebindingInTitle(const std::string& action, int number, int of);

// The title for a state of play, with what a re-binding asks (empty when
// none runs).
std::string titleFor(int32_t bankedScore, bool paused, bool muted, const std::string& prompt);
