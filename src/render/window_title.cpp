#include "render/window_title.h"

#include <SDL.h>

namespace {

const char* const gameName = "chromawell";
const char* const separator = " \u2014 ";

struct Shown {
    int32_t bankedScore = 0;
    bool paused = false;
    std::string title;  // none before the window opens
} shown;

void show(const std::string& prompt) {
    const std::string title = titleFor(shown.bankedScore, shown.paused, prompt);
    if (title != shown.title) {
        shown.title = title;
        SDL_WM_SetCaption(title.c_str(), gameName);
    }
}

}  // namespace

std::string titleFor(int32_t bankedScore, bool paused, const std::string& prompt) {
    std::string title = gameName;
    if (bankedScore > 0) {
        title += separator + std::to_string(bankedScore) + " points";
    }
    if (paused) {
        title += std::string(separator) + "paused";
    }
    if (!prompt.empty()) {
        title += separator + prompt;
    }
    return title;
}

void showPlayInTitle(int32_t bankedScore, bool paused) {
    shown.bankedScore = bankedScore;
    shown.paused = paused;
    show({});
}

void showRebindingInTitle(const std::string& action, int number, int of) {
    show("press a key for " + action + " (" + std::to_string(number) + " of " + std::to_string(of) +
         ")");
}
