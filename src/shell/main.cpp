#include <cstdio>

#include "shell/command_line.h"
#include "shell/game.h"

// Answers --help and --version; otherwise plays one game after another
// until the player quits or start-up fails.
int main(int argc, char** argv) {
    if (const auto answered = answerCommandLine(argc, argv, stdout, stderr)) {
        return *answered;
    }
    // Line by line, so a console or a pipe sees each line as it happens.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    for (;;) {
        const int result = runGame();
        if (result != gameLost) {
            return result;
        }
    }
}
