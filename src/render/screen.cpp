// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/screen.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "field/field.h"
#include "platform/outside.h"
#include "render/color_cycler.h"
#include "render/fill_rect.h"
#include "render/game_window.h"
#include "render/glow_frame.h"
#include "render/panel_blit.h"
#include "render/particles.h"
#include "render/surface_ptr.h"
#include "score/score.h"

namespace {

constexpr uint32_t glowStepsPerSecond = 24;
constexpr int chainBarWidth = 4;
// Between the preview and the score panel.
constexpr int previewScoreGap = 32;

constexpr int fieldWidth = 320;
constexpr int fieldHeight = 640;
constexpr int previewWidth = 96;
constexpr int previewHeight = 128;
constexpr int scoreWidth = 192;
constexpr int scoreHeight = 288;

const SDL_Rect fieldRect = {0, 0, 0, 0};
const SDL_Rect previewRect = {340, 20, 0, 0};
// The glowing frame fills the window's right half.
const SDL_Rect rightHalf = {320, 0, 320, 640};

SDL_Surface* makeSoftwarePanel(int width, int height) {
    return SDL_CreateRGBSurface(0, width, height, 32, 0, 0, 0, 0);
}

uint32_t outsideTicks() {
    return outside().ticks();
}

PanelMaker panelMaker = makeSoftwarePanel;
GlowColorObserver glowColorObserver = nullptr;
GlowClock glowClock = outsideTicks;

// Made on the first frame and kept for the run, never released.
std::optional<ColorCycler> cycler;
struct Panels {
    SDL_Surface* field = nullptr;
    SDL_Surface* preview = nullptr;
    SDL_Surface* score = nullptr;
} panels;
// Its y follows from the preview panel's height once that exists.
SDL_Rect scoreRect = {352, 0, 0, 0};

SurfacePtr makePanel(int width, int height, const char* name) {
    SurfacePtr panel(panelMaker(width, height));
    if (!panel) {
        std::printf("Unable to create the %s panel: %s\n", name, SDL_GetError());
    }
    return panel;
}

// All three panels or none, so that a frame never draws into a missing one.
bool makePanels() {
    SurfacePtr field = makePanel(fieldWidth, fieldHeight, "field");
    if (!field) {
        return false;
    }
    SurfacePtr preview = makePanel(previewWidth, previewHeight, "preview");
    if (!preview) {
        return false;
    }
    scoreRect.y = static_cast<Sint16>(previewRect.y + preview->h + previewScoreGap);
    SurfacePtr score = makePanel(scoreWidth, scoreHeight, "score");
    if (!score) {
        return false;
    }
    panels = {field.release(), preview.release(), score.release()};
    return true;
}

}  // namespace

void restartGlow() {
    cycler.reset();
}

namespace {

// The cycler reads the clock as it is made, on the first frame, seen or not.
void startGlowOnce() {
    if (!cycler) {
        cycler.emplace(glowStepsPerSecond, glowClock);
    }
}

bool prepareFirstFrame() {
    startGlowOnce();
    return panels.field != nullptr || makePanels();
}

GlowColor nextGlowColor() {
    const GlowColor color = cycler->color();
    if (glowColorObserver != nullptr) {
        glowColorObserver(color);
    }
    return color;
}

// The colours of a frame's glowing frames: the border's, then the chain
// bar's while a chain runs. Each is a request of the cycler, which may step
// it, reading the clock and drawing from drawRand().
struct FrameGlow {
    GlowColor border;
    std::optional<GlowColor> chainBar;
};

FrameGlow stepGlow() {
    const bool chainRunning = getField(false)->inChain();
    FrameGlow glow{nextGlowColor(), std::nullopt};
    if (chainRunning) {
        glow.chainBar = nextGlowColor();
    }
    return glow;
}

// The well's side of the last frame: the screen it went on, and the cells
// the well drew on or its sparks lit. Every other cell was left black on the
// field panel, and on the screen too. A kept screen (the game's own frame,
// which only the composition draws on) still holds that frame at the next
// one, so there the cells that neither frame draws on and no spark lit are
// black already, and are neither cleared nor put on the screen again.
struct WellShown {
    const SDL_Surface* screen = nullptr;
    CellMarks touched{};
} lastWell;

// The cells for which rule(column, row) holds.
template <typename Rule>
CellMarks cellsWhere(Rule rule) {
    CellMarks cells{};
    for (int column = 0; column < gridColumns; ++column) {
        for (int row = 0; row < gridRows; ++row) {
            cells[column][row] = rule(column, row);
        }
    }
    return cells;
}

// The cells of the well to compose on this frame's screen.
CellMarks cellsToCompose(const SDL_Surface* screen, bool kept, const CellMarks& drawn) {
    if (!kept || lastWell.screen != screen) {
        return cellsWhere([](int, int) { return true; });
    }
    return cellsWhere([&drawn](int column, int row) {
        return drawn[column][row] || lastWell.touched[column][row];
    });
}

// Calls visit(run) for each run of marked cells along a row of cells, as the
// rectangle of the field panel they cover.
template <typename Visit>
void forEachRunOfCells(const CellMarks& marked, Visit visit) {
    for (int row = 0; row < gridRows; ++row) {
        for (int column = 0; column < gridColumns;) {
            if (!marked[column][row]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < gridColumns && marked[column][row]) {
                ++column;
            }
            visit(SDL_Rect{static_cast<Sint16>(first * cellSize),
                           static_cast<Sint16>(row * cellSize),
                           static_cast<Uint16>((column - first) * cellSize), cellSize});
        }
    }
}

// Of the cells composed, black goes only on those the well will not paint
// over whole: on a full well lit for its sweep, nowhere. Each run of such
// cells along a row of cells is one fill.
void clearFieldPanel(const Field& field, const CellMarks& composed) {
    CellMarks paintedWhole{};
    field.markCellsPaintedWhole(paintedWhole);
    const CellMarks toClear = cellsWhere(
        [&](int column, int row) { return composed[column][row] && !paintedWhole[column][row]; });
    forEachRunOfCells(toClear, [](SDL_Rect run) { fillRect(panels.field, &run, 0); });
}

// Marks the cells the sparks may have lit: a spark covers at most 4 × 4
// pixels, right of and below its place.
void markCellsSparked(CellMarks& cells) {
    constexpr int sparkSide = 4;
    constexpr int wellWidth = gridColumns * cellSize;
    constexpr int wellHeight = gridRows * cellSize;
    for (const Particle* spark : getParticles()) {
        const int left = std::max(spark->x, 0);
        const int top = std::max(spark->y, 0);
        const int right = std::min(spark->x + sparkSide, wellWidth);
        const int bottom = std::min(spark->y + sparkSide, wellHeight);
        if (left >= right || top >= bottom) {
            continue;
        }
        for (int column = left / cellSize; column <= (right - 1) / cellSize; ++column) {
            for (int row = top / cellSize; row <= (bottom - 1) / cellSize; ++row) {
                cells[column][row] = true;
            }
        }
    }
}

void drawPanels(SDL_Surface* screen, bool kept) {
    const Field* field = getField(false);
    CellMarks drawn{};
    field->markCellsDrawn(drawn);
    const CellMarks composed = cellsToCompose(screen, kept, drawn);
    clearFieldPanel(*field, composed);
    field->display(panels.field);
    field->displayNext(panels.preview);
    getScore(false)->display(panels.score);
    forEachRunOfCells(composed, [screen](const SDL_Rect& run) {
        blitPanelPart(panels.field, run, screen, fieldRect.x, fieldRect.y);
    });
    blitPanel(panels.preview, screen, previewRect.x, previewRect.y);
    blitPanel(panels.score, screen, scoreRect.x, scoreRect.y);
    lastWell.screen = screen;
    lastWell.touched = drawn;
}

// Gives every live spark its turn, oldest first. A spark may delete itself,
// and so leave the list, in its turn; the pass walks a copy taken before the
// first one moves. The copy's room is kept from frame to frame.
template <typename Turn>
void passOverParticles(Turn turn) {
    static std::vector<Particle*> pass;
    pass.assign(getParticles().begin(), getParticles().end());
    for (Particle* particle : pass) {
        turn(*particle);
    }
}

}  // namespace

bool composeScreen(SDL_Surface* screen, bool kept) {
    if (!prepareFirstFrame()) {
        return false;
    }
    SDL_Rect chainRect = {static_cast<Sint16>(scoreRect.x + panels.score->w), scoreRect.y,
                          chainBarWidth, static_cast<Uint16>(panels.score->h)};
    SDL_Rect borderRect = rightHalf;
    // The field panel is cleared where needed as it is drawn, and the Field
    // clears the preview itself.
    fillRect(panels.score, nullptr, 0);
    const FrameGlow glow = stepGlow();
    drawGlowFrame(screen, borderRect, glow.border);
    if (glow.chainBar) {
        drawGlowFrame(screen, chainRect, *glow.chainBar);
    }
    drawPanels(screen, kept);
    passOverParticles([screen](Particle& spark) { spark.animate(screen); });
    markCellsSparked(lastWell.touched);
    return true;
}

void passUnseenFrame(const SDL_Surface* screen) {
    startGlowOnce();
    stepGlow();
    passOverParticles([screen](Particle& spark) { spark.fly(screen->w, screen->h); });
    // Nothing of the well is left on the screen to build on.
    lastWell.screen = nullptr;
}

bool drawScreen(SDL_Surface* screen) {
    if (!composeScreen(screen, frameIsKept(screen))) {
        return false;
    }
    showFrame(screen);
    return true;
}

void setPanelMaker(PanelMaker maker) {
    panelMaker = maker != nullptr ? maker : makeSoftwarePanel;
}

void setGlowClock(GlowClock clock) {
    glowClock = clock;
}

void setGlowColorObserver(GlowColorObserver observer) {
    glowColorObserver = observer;
}

ScreenPanels screenPanels() {
    return {panels.field, panels.preview, panels.score};
}
