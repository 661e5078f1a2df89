#include "e2e/support/game_in_x_server.h"

#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds lookInterval{4};
const char* const actionNames[] = {"LEFT", "RIGHT", "UP", "DOWN", "A", "B", "PAUSE"};

}  // namespace

std::string rebindingPrompt(int action) {
    return std::string("Enter key for ") + actionNames[action] + ": \n";
}

GameProcess::Environment GameInXServer::environment() const {
    return {{"DISPLAY", x.displayName()}, {"HOME", dir.path()}, {"SDL_VIDEODRIVER", "x11"}};
}

std::unique_ptr<GameProcess> GameInXServer::start() {
    return start(dir.path());
}

std::unique_ptr<GameProcess> GameInXServer::start(const std::string& workDir,
                                                  const std::string& binary,
                                                  const GameProcess::Environment& extra) {
    GameProcess::Environment variables = environment();
    for (const auto& [name, value] : extra) {
        variables[name] = value;
    }
    auto game = std::make_unique<GameProcess>(workDir, variables, binary);
    EXPECT_TRUE(game->waitForOutput("Entering main loop.\n", 10s)) << game->output();
    EXPECT_TRUE(x.waitForWindow(10s));
    EXPECT_TRUE(watchFor([](const WindowView& view) { return view.showsGame(); }, 10s))
        << "the game never drew its window";
    return game;
}

WindowView GameInXServer::look() {
    std::this_thread::sleep_until(lastLook + lookInterval);
    lastLook = Clock::now();
    return WindowView(x.grab());
}

std::optional<WindowView> GameInXServer::watchFor(
    const std::function<bool(const WindowView&)>& wanted, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        WindowView view = look();
        if (wanted(view)) {
            return view;
        }
    }
    return std::nullopt;
}

std::optional<EnteredPiece> GameInXServer::waitForNextPiece() {
    const auto piece = pieceInPreview(look().preview());
    if (!piece) {
        return std::nullopt;
    }
    std::optional<int> row;
    watchFor(
        [&](const WindowView& view) {
            row = pivotRowInWell(*piece, view.well());
            return row.has_value();
        },
        2 * gravityStep);
    if (!row) {
        return std::nullopt;
    }
    return EnteredPiece{*piece, *row};
}

int occurrences(const std::string& output, const std::string& text) {
    int count = 0;
    for (auto at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) {
        ++count;
    }
    return count;
}
