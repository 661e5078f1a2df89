// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Replays a recording headless through the game's own frame loop and writes
// down the picture the window would show after every frame: one line a
// frame, its number from 1 and the hash of its 640 × 640 pixels as a look at
// the window reads them. The end-to-end tests hold what they saw in a real
// window against these lines. A lost frame draws nothing, so it shows the
// frame before it, as the window does. Usage:
// chromawell_frame_pictures <recording> <pictures file> [--patterns]
// [--picture N FILE.png] [--scaled SIDE RED GREEN BLUE]: --patterns for the
// pictures with colour patterns on, --picture to keep frame N's picture as a
// PNG file, --scaled for the hash of each frame shown SIDE pixels on a side,
// by the tests' plain area weighting, on a screen of those colour masks
// (hexadecimal): its values as the screen holds them. The exit status is 0
// when the recording replays as recorded (and the picture was written).

#include <SDL.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/stream.h"
#include "e2e/support/picture_hash.h"
#include "e2e/support/scaled_frame.h"
#include "e2e/support/window_png.h"
#include "pieces/color_marks.h"
#include "render/game_window.h"
#include "replay/recording_player.h"
#include "shell/session.h"
#include "support/reference_area_scale.h"

namespace {

// The game's screen surface is 16 bits deep whatever the display's depth:
// each of its 65536 pixel values is converted once, and kept as a look at
// the window reads it.
class WindowColors {
  public:
    explicit WindowColors(const SDL_PixelFormat& format) : colors(1 << 16) {
        for (std::size_t value = 0; value < colors.size(); ++value) {
            Uint8 red = 0, green = 0, blue = 0;
            SDL_GetRGB(static_cast<Uint32>(value), &format, &red, &green, &blue);
            colors[value] = windowColor(red, green, blue);
        }
    }
    Rgb of(Uint16 pixel) const { return colors[pixel]; }

  private:
    std::vector<Rgb> colors;
};

WindowImage pictureOf(SDL_Surface& screen) {
    static const WindowColors colors(*screen.format);
    WindowImage image;
    SDL_LockSurface(&screen);
    for (int y = 0; y < WindowImage::size; ++y) {
        const auto* row = reinterpret_cast<const Uint16*>(
            static_cast<const uint8_t*>(screen.pixels) + y * screen.pitch);
        for (int x = 0; x < WindowImage::size; ++x) {
            image.set(x, y, colors.of(row[x]));
        }
    }
    SDL_UnlockSurface(&screen);
    return image;
}

// A screen's pixel format, for the frames shown scaled on it.
struct ScaledScreen {
    int side = 0;  // 0: the frame's own pictures
    ChannelMasks masks{};
};

// The frame shown at the screen's side, as the screen holds its values.
uint64_t scaledHash(const SDL_Surface& frame, const ScaledScreen& screen) {
    // A screen whose red, green or blue lies past the low 16 bits (a
    // canvas's, blue in the third byte) has 32-bit pixels.
    const int depth =
        (screen.masks.red | screen.masks.green | screen.masks.blue) > 0xFFFF ? 32 : 16;
    const SurfacePtr format(SDL_CreateRGBSurface(0, 1, 1, depth, screen.masks.red,
                                                 screen.masks.green, screen.masks.blue, 0));
    const SurfacePtr scaled = referenceAreaScale(frame, *format->format, screen.side);
    ScreenPicture picture(screen.side, screen.side, screen.masks);
    // The screen keeps its colours' bits alone: the SDL 2 layer fills the
    // rest of a 32-bit pixel, which a 24-bit screen drops.
    const uint32_t screenBits = screen.masks.red | screen.masks.green | screen.masks.blue;
    for (int y = 0; y < screen.side; ++y) {
        for (int x = 0; x < screen.side; ++x) {
            uint32_t value = 0;
            std::memcpy(&value,
                        static_cast<const uint8_t*>(scaled->pixels) + y * scaled->pitch +
                            x * scaled->format->BytesPerPixel,
                        scaled->format->BytesPerPixel);
            picture.setRaw(x, y, value & screenBits);
        }
    }
    return rawHash(picture);
}

// The player's answers, passed on unchanged; every finished frame's picture
// is written down before the player checks the frame, and one chosen frame's
// picture is kept as a PNG file.
class PictureTaker final : public Outside {
  public:
    PictureTaker(RecordingPlayer& player, std::FILE* pictures, uint64_t savedFrame,
                 std::string savedPicture, const ScaledScreen& screen)
        : player(player),
          pictures(pictures),
          savedFrame(savedFrame),
          savedPicture(std::move(savedPicture)),
          screen(screen) {}

    // The chosen frame's picture was written, or none was asked for.
    bool saved() const { return savedFrame == 0 || pictureSaved; }

    uint32_t seed() override { return player.seed(); }
    bool pollEvent(SDL_Event& event) override { return player.pollEvent(event); }
    const Uint8* keyState() override { return player.keyState(); }
    uint32_t ticks() override { return player.ticks(); }
    void delay(uint32_t milliseconds) override { player.delay(milliseconds); }
    bool soundRunning(bool streamRuns) override { return player.soundRunning(streamRuns); }
    Standing standing() const override { return player.standing(); }

    void frameDone() override {
        ++frame;
        // The frame as composed: full screen on a driver that takes it, the
        // video surface is the display's, with the frame scaled into it.
        const WindowImage picture = pictureOf(*gameFrame());
        const uint64_t hash =
            screen.side == 0 ? pictureHash(picture) : scaledHash(*gameFrame(), screen);
        std::fprintf(pictures, "%" PRIu64 " %016" PRIx64 "\n", frame, hash);
        if (frame == savedFrame) {
            pictureSaved = writeWindowPng(picture, savedPicture);
        }
        player.frameDone();
    }

  private:
    RecordingPlayer& player;
    std::FILE* pictures;
    uint64_t savedFrame;
    std::string savedPicture;
    ScaledScreen screen;
    bool pictureSaved = false;
    uint64_t frame = 0;
};

// The command line: the recording, the pictures file, then --patterns,
// --picture N FILE and --scaled SIDE RED GREEN BLUE in any order.
struct Request {
    const char* recording = nullptr;
    const char* pictures = nullptr;
    bool patterns = false;
    uint64_t savedFrame = 0;  // 0 for none
    const char* savedPicture = nullptr;
    ScaledScreen screen;
};

uint32_t mask(const char* text) {
    return static_cast<uint32_t>(std::strtoul(text, nullptr, 16));
}

bool readRequest(int argc, char** argv, Request& request) {
    if (argc < 3) {
        return false;
    }
    request.recording = argv[1];
    request.pictures = argv[2];
    for (int index = 3; index < argc; ++index) {
        const std::string option = argv[index];
        if (option == "--patterns") {
            request.patterns = true;
        } else if (option == "--picture" && index + 2 < argc) {
            request.savedFrame = std::strtoull(argv[index + 1], nullptr, 10);
            request.savedPicture = argv[index + 2];
            index += 2;
        } else if (option == "--scaled" && index + 4 < argc) {
            request.screen = {
                std::atoi(argv[index + 1]),
                {mask(argv[index + 2]), mask(argv[index + 3]), mask(argv[index + 4])}};
            index += 4;
        } else {
            return false;
        }
    }
    return request.savedPicture == nullptr || request.savedFrame > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Request request;
    if (!readRequest(argc, argv, request)) {
        std::fprintf(stderr,
                     "Usage: chromawell_frame_pictures <recording> <pictures file> "
                     "[--patterns] [--picture N FILE.png] [--scaled SIDE RED GREEN BLUE]\n");
        return 2;
    }
    std::string problem;
    const std::unique_ptr<RecordingPlayer> player =
        RecordingPlayer::open(request.recording, false, problem);
    if (!player) {
        std::fprintf(stderr, "%s: %s\n", request.recording, problem.c_str());
        return 1;
    }
    std::FILE* pictures = std::fopen(request.pictures, "w");
    if (pictures == nullptr) {
        std::perror(request.pictures);
        return 1;
    }
    setColorMarks(request.patterns);
    PictureTaker taker(*player, pictures, request.savedFrame,
                       request.savedPicture != nullptr ? request.savedPicture : "", request.screen);
    // Headless, but every frame painted: a headless replay paints none.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    leaveAudioOff();
    const bool replayed = replayRecording(*player, taker, false) == 0;
    return std::fclose(pictures) == 0 && replayed && taker.saved() ? 0 : 1;
}
