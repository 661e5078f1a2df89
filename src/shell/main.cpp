#include <cstdio>

#include "shell/game.h"

// Plays one game after another until the player quits or start-up fails.
int main(int, char**) {
    // Line by line, so a console or a pipe sees each line as it happens.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    for (;;) {
        const int result = runGame();
        if (result != gameLost) {
            return result;
        }
    }
}
