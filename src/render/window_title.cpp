// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/window_title.h"

#include <SDL.h>
#include <langinfo.h>

#include <clocale>
#include <cstring>

namespace {

// Keeps the latest state of play and composes the window's caption from it. The functions that
// take play or a prompt go through show, which builds the whole text with titleFor and hands it to
// SDL.
const char* const gameName = "chromawell";
const char* const separator = " \u2014 ";

struct Shown {
    int32_t bankedScore = 0;
    bool paused = false;
    bool muted = false;
    int32_t best = noBest;
    std::string title;  // none before the window opens
} shown;

void show(const std::string& prompt) {
    const std::string title =
        titleFor(shown.bankedScore, shown.paused, shown.muted, prompt, shown.best);
    // shown.title starts empty and titleFor yields at least the game's name, so the first call
    // sets the caption.
    if (title != shown.title) {
        shown.title = title;
        SDL_WM_SetCaption(title.c_str(), gameName);
    }
}

}  // namespace

void useUtf8Titles() {
    // Only LC_CTYPE changes, so number formatting keeps its locale.
    if (std::setlocale(LC_CTYPE, "") == nullptr ||
        std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

// A score of 1240, paused, with no prompt and noBest, gives "chromawell — 1240 points — paused".
std::string titleFor(int32_t bankedScore, bool paused, bool muted, const std::string& prompt,
                     int32_t best) {
    std::string title = gameName;
    if (bankedScore > 0) {
        title += separator + std::to_string(bankedScore) + " points";
    }
    // Unlike a banked score of 0, a best game of 0 points is shown.
    if (best != noBest) {
        title += std::string(separator) + "best " + std::to_string(best);
    }
    if (paused) {
        title += std::string(separator) + "paused";
    }
    if (muted) {
        title += std::string(separator) + "muted";
    }
    if (!prompt.empty()) {
        title += separator + prompt;
    }
    return title;
}

void showPlayInTitle(int32_t bankedScore, bool paused, bool muted) {
    shown.bankedScore = bankedScore;
    shown.paused = paused;
    shown.muted = muted;
    // The empty prompt takes a re-binding's question off the title again.
    show({});
}

void showBestInTitle(int32_t best) {
    shown.best = best;
}

void showRebindingInTitle(const std::string& action, int number, int of) {
    show("press a key for " + action + " (" + std::to_string(number) + " of " + std::to_string(of) +
         ")");
}
