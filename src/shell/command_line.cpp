#include "shell/command_line.h"

#include <cstring>

namespace {

const char* const usage =
    "Usage: chromawell [--help | --version]\n"
    "\n"
    "A falling-block colour puzzle. Full rows are swept away column by column,\n"
    "same-colour groups of five clear, and loose parts fall and chain.\n"
    "\n"
    "Keys:\n"
    "  a / d      move left / right\n"
    "  w          hard drop\n"
    "  s          soft drop while held\n"
    "  l / p      turn counter-clockwise / clockwise\n"
    "  space      pause\n"
    "  Enter      re-bind the seven keys above (prompts on the console)\n"
    "  Escape     quit\n"
    "\n"
    "Key file: keyconfig.txt in the working directory, seven key codes, one a\n"
    "line, in the order of the keys above. Started from the desktop menu, the\n"
    "working directory is $XDG_CONFIG_HOME/chromawell (~/.config/chromawell).\n"
    "\n"
    "Exit status: 0 after the player quits, 1 if the window cannot be opened,\n"
    "2 for a command line it does not know.\n";

bool is(const char* argument, const char* option) {
    return std::strcmp(argument, option) == 0;
}

}  // namespace

std::optional<int> answerCommandLine(int argc, const char* const* argv, std::FILE* out,
                                     std::FILE* err) {
    if (argc <= 1) {
        return std::nullopt;
    }
    if (argc == 2 && (is(argv[1], "--help") || is(argv[1], "-h"))) {
        std::fputs(usage, out);
        return 0;
    }
    if (argc == 2 && is(argv[1], "--version")) {
        std::fputs("chromawell " CHROMAWELL_VERSION "\n", out);
        return 0;
    }
    std::fputs(usage, err);
    return commandLineMisuse;
}
