// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A seeded game of a few thousand frames, every frame composed twice: by the
// game and by the plain reference that paints fill by fill as the rules say.
// Window, panels and sparks must agree to the bit, on the game's 16-bit
// window, on windows of other formats, and on a frame kept from one frame to
// the next, where the game leaves the well's unchanged black cells alone.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "input/key_bindings.h"
#include "platform/random_draws.h"
#include "render/screen.h"
#include "score/score.h"
#include "support/particle_drain.h"
#include "support/reference_drawing.h"
#include "support/sound_recorder.h"
#include "support/surface.h"
#include "support/test_grid.h"
#include "support/working_dir.h"

namespace {

// Under AddressSanitizer every pixel the game writes is checked, and a
// shorter game does for finding a stray write.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHROMAWELL_CHECKED_MEMORY
#endif
#endif
#ifdef CHROMAWELL_CHECKED_MEMORY
constexpr int framesToPlay = 400;
#else
constexpr int framesToPlay = 2000;
#endif

std::vector<GlowColor> glowColorsSeen;

void recordGlowColor(const GlowColor& color) {
    glowColorsSeen.push_back(color);
}

// The game's window, the panels' own format, and one the game never gets.
const SurfaceFormat windowFormats[] = {
    windowFormat,
    {"8-8-8", 32, 0, 0, 0},
    {"5-5-5", 16, 0x7C00, 0x03E0, 0x001F},
};

SurfacePtr makeWindow(const SurfaceFormat& format) {
    return makeSurface(format, 640, 640);
}

// Where two surfaces of one format first differ, or "" when they do not.
std::string firstDifference(const SDL_Surface* found, const SDL_Surface* wanted) {
    const int bytes = found->w * found->format->BytesPerPixel;
    for (int y = 0; y < found->h; ++y) {
        const auto* foundRow = static_cast<const Uint8*>(found->pixels) + y * found->pitch;
        const auto* wantedRow = static_cast<const Uint8*>(wanted->pixels) + y * wanted->pitch;
        if (std::memcmp(foundRow, wantedRow, bytes) == 0) {
            continue;
        }
        for (int byte = 0; byte < bytes; ++byte) {
            if (foundRow[byte] != wantedRow[byte]) {
                std::ostringstream where;
                where << "first at (" << byte / found->format->BytesPerPixel << ", " << y << ")";
                return where.str();
            }
        }
    }
    return "";
}

// Noise to fill windows with, so that a pixel a frame fails to paint shows:
// twice a window's bytes, to be read from a different place every frame.
std::vector<Uint8> makeNoise() {
    std::minstd_rand dice(7);
    std::vector<Uint8> noise(2 * 640 * 640 * 4);
    for (Uint8& byte : noise) {
        byte = static_cast<Uint8>(dice());
    }
    return noise;
}

void scribble(SDL_Surface* surface, const std::vector<Uint8>& noise, int frame) {
    const size_t offset = static_cast<size_t>(frame) * 4099 % (noise.size() / 2);
    std::memcpy(surface->pixels, noise.data() + offset, surface->h * surface->pitch);
}

// Sparks where the edges decide: on and just beyond the window's and the
// field panel's borders.
void spawnSparksOnTheEdges() {
    const int edges[][2] = {{0, 0}, {320, 640}, {640, 640}, {319, 1}, {1, 639}, {639, 0}};
    for (const auto& edge : edges) {
        spawnParticle(edge[0], edge[1], 1);
        spawnBouncyParticle(edge[0], edge[1], 4);
    }
}

// Plays with random held keys and presses. Every new well starts with a stack
// of rows that each lack one block, so that rows fill and sweep often.
class SeededPlayer {
  public:
    explicit SeededPlayer(unsigned seed) : dice(seed) {}

    // The bottom row is of one colour, so its nine blocks clear as a group in
    // the well's first frame.
    void startWell(Field& field) {
        std::vector<std::string> picture;
        const char bottomColor = "RGB"[roll(3)];
        for (int row = 0; row < 5; ++row) {
            std::string line;
            const int hole = roll(10);
            for (int column = 0; column < 10; ++column) {
                line += column == hole ? '.' : row == 4 ? bottomColor : "RGB"[roll(3)];
            }
            picture.push_back(line);
        }
        layPicture(field.grid, picture);
        spawnSparksOnTheEdges();
    }

    // Held keys change now and then; a key is pressed in one frame of four.
    // Every thirtieth frame at rest, a well-filled row is made full as if the
    // player had found its holes.
    void play(Field& field, int frame) {
        if (frame % 30 == 0 && !field.sweeping && !field.chaining) {
            fillARow(field);
        }
        const SDLKey held[] = {keyFor(actionLeft), keyFor(actionRight), keyFor(actionDown)};
        for (SDLKey key : held) {
            if (roll(12) == 0) {
                keys[key] = keys[key] ? 0 : 1;
            }
        }
        field.handleKeys(keys.data());
        if (roll(4) == 0) {
            const int actions[] = {actionLeft, actionLeft, actionRight, actionRight,
                                   actionA,    actionB,    actionUp};
            press(field, keyFor(actions[roll(7)]));
        }
    }

  private:
    void fillARow(Field& field) {
        const int row = 10 + roll(10);
        int blocks = 0;
        for (int column = 0; column < 10; ++column) {
            blocks += field.grid[column][row] != nullptr;
        }
        for (int column = 0; column < 10 && blocks >= 6; ++column) {
            if (field.grid[column][row] == nullptr && !pieceCovers(field, column, row)) {
                field.grid[column][row] = new Block(column, row, static_cast<uint8_t>(roll(5)));
            }
        }
    }

    static bool pieceCovers(const Field& field, int column, int row) {
        for (int index = 0; field.currentQuad && index < 4; ++index) {
            if (field.currentQuad->block(index).isAt(column, row)) {
                return true;
            }
        }
        return false;
    }

    int roll(int sides) { return static_cast<int>(dice() % sides); }

    static void press(Field& field, SDLKey key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        field.handleEvent(event);
    }

    std::minstd_rand dice;
    std::array<Uint8, SDLK_LAST> keys{};
};

// What the game went through, to know the frames covered every kind of work.
struct Happenings {
    int sweeps = 0;
    int colorClears = 0;
    int cascadeFrames = 0;
    int bursts = 0;
    int lostGames = 0;
};

class ReferenceFramesTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(particles.empty());
        forgetKeyConfig();
        setGlowColorObserver(recordGlowColor);
    }
    void TearDown() override {
        setGlowColorObserver(nullptr);
        drainParticles();
        getField(true);
        getScore(true);
    }

    // Composes the frame both ways and says where they part. Every other
    // hundred frames the game composes on one 16-bit frame kept from frame
    // to frame, as it composes the frame it shows scaled; otherwise on a
    // window of one of three formats, scribbled over first.
    void expectSameFrame(const Field& field, int frame) {
        const bool onKept = frame / 100 % 2 == 1;
        const int kind = !onKept && frame % 3 == 2 ? frame / 3 % 3 : 0;
        const SurfaceFormat& format = windowFormats[kind];
        SDL_Surface* window = onKept ? keptFrame.get() : windows[kind].get();
        SDL_Surface* wanted = wantedWindows[kind].get();
        if (!onKept) {
            scribble(window, noise, frame);
        }
        std::memcpy(wanted->pixels, window->pixels, window->h * window->pitch);
        std::vector<SparkState> sparks = sparkStates(particles);
        glowColorsSeen.clear();
        ASSERT_TRUE(composeScreen(window, onKept));
        reference.compose(wanted, field, getScore(false)->shown(), glowColorsSeen, sparks);

        SCOPED_TRACE(testing::Message() << "frame " << frame << " on a " << format.name
                                        << (onKept ? " frame kept" : " window"));
        ASSERT_EQ(firstDifference(window, wanted), "") << "window";
        const ScreenPanels panels = screenPanels();
        ASSERT_EQ(firstDifference(panels.field, reference.field.get()), "") << "field panel";
        ASSERT_EQ(firstDifference(panels.preview, reference.preview.get()), "") << "preview";
        ASSERT_EQ(firstDifference(panels.score, reference.score.get()), "") << "score panel";
        ASSERT_TRUE(sparkStates(particles) == sparks) << "sparks";
    }

    // A clear raises the chain count; one made while no sweep ran is a
    // colour group's, even when its cascade lands within the frame.
    void notice(const Field& field, bool wasSweeping, int32_t chainBefore, size_t sparksBefore) {
        happenings.sweeps += field.sweeping && !wasSweeping;
        happenings.colorClears += field.chainCount > chainBefore && !wasSweeping;
        happenings.cascadeFrames += !field.fallingRegions.empty();
        happenings.bursts += particles.size() >= sparksBefore + 30;
    }

    ScratchWorkingDir dir;
    SoundRecorder sounds;
    ReferenceScreen reference;
    // One window of each format for the game and one for the reference.
    SurfacePtr windows[3] = {makeWindow(windowFormats[0]), makeWindow(windowFormats[1]),
                             makeWindow(windowFormats[2])};
    SurfacePtr wantedWindows[3] = {makeWindow(windowFormats[0]), makeWindow(windowFormats[1]),
                                   makeWindow(windowFormats[2])};
    SurfacePtr keptFrame = makeWindow(windowFormat);
    const std::vector<Uint8> noise = makeNoise();
    Happenings happenings;
};

TEST_F(ReferenceFramesTest, EveryFrameOfASeededGameMatchesThePlainDrawing) {
    seedRand(2024);
    SeededPlayer player(99);
    getScore(true);
    player.startWell(*getField(true));
    for (int frame = 0; frame < framesToPlay; ++frame) {
        Field& field = *getField(false);
        const bool wasSweeping = field.sweeping;
        const int32_t chainBefore = field.chainCount;
        const size_t sparksBefore = particles.size();
        player.play(field, frame);
        field.step();
        field.resolve();
        if (field.isGameOver()) {
            ++happenings.lostGames;
            getScore(true);
            player.startWell(*getField(true));
            continue;
        }
        notice(field, wasSweeping, chainBefore, sparksBefore);
        expectSameFrame(field, frame);
        if (HasFatalFailure()) {
            return;
        }
        sounds.clear();
    }
    std::printf("sweeps %d, colour clears %d, cascade frames %d, bursts %d, lost games %d\n",
                happenings.sweeps, happenings.colorClears, happenings.cascadeFrames,
                happenings.bursts, happenings.lostGames);
    // The glow colour steps on the clock and calls drawRand(), so the game
    // takes another course from run to run: these are floors, not counts.
    EXPECT_GE(happenings.sweeps, framesToPlay / 400);
    EXPECT_GE(happenings.colorClears, 1);
    EXPECT_GE(happenings.cascadeFrames, framesToPlay / 200);
    EXPECT_GE(happenings.bursts, framesToPlay / 200);
    EXPECT_GE(happenings.lostGames, framesToPlay / 1000);
}

}  // namespace
