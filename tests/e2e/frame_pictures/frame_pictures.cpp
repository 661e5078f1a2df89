// Replays a recording headless through the game's own frame loop and writes
// down the picture the window would show after every frame: one line a
// frame, its number from 1 and the hash of its 640 × 640 pixels as a look at
// the window reads them. The end-to-end tests hold what they saw in a real
// window against these lines. A lost frame draws nothing, so it shows the
// frame before it, as the window does. Usage:
// chromawell_frame_pictures <recording> <pictures file> [--patterns], the
// last for the pictures with colour patterns on; the exit status is 0 when
// the recording replays as recorded.

#include <SDL.h>

#include <cinttypes>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "e2e/support/picture_hash.h"
#include "pieces/color_marks.h"
#include "replay/recording_player.h"
#include "shell/session.h"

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

// The player's answers, passed on unchanged; every finished frame's picture
// is written down before the player checks the frame.
class PictureTaker final : public Outside {
  public:
    PictureTaker(RecordingPlayer& player, std::FILE* pictures)
        : player(player), pictures(pictures) {}

    uint32_t seed() override { return player.seed(); }
    bool pollEvent(SDL_Event& event) override { return player.pollEvent(event); }
    const Uint8* keyState() override { return player.keyState(); }
    uint32_t ticks() override { return player.ticks(); }
    void delay(uint32_t milliseconds) override { player.delay(milliseconds); }
    bool soundRunning(bool streamRuns) override { return player.soundRunning(streamRuns); }
    Standing standing() const override { return player.standing(); }

    void frameDone() override {
        ++frame;
        std::fprintf(pictures, "%" PRIu64 " %016" PRIx64 "\n", frame,
                     pictureHash(pictureOf(*SDL_GetVideoSurface())));
        player.frameDone();
    }

  private:
    RecordingPlayer& player;
    std::FILE* pictures;
    uint64_t frame = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const bool patterns = argc == 4 && std::string(argv[3]) == "--patterns";
    if (argc != 3 && !patterns) {
        std::fprintf(stderr,
                     "Usage: chromawell_frame_pictures <recording> <pictures file> "
                     "[--patterns]\n");
        return 2;
    }
    std::string problem;
    const std::unique_ptr<RecordingPlayer> player = RecordingPlayer::open(argv[1], false, problem);
    if (!player) {
        std::fprintf(stderr, "%s: %s\n", argv[1], problem.c_str());
        return 1;
    }
    std::FILE* pictures = std::fopen(argv[2], "w");
    if (pictures == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    setColorMarks(patterns);
    PictureTaker taker(*player, pictures);
    const bool replayed = replayRecording(*player, taker, true) == 0;
    return std::fclose(pictures) == 0 && replayed ? 0 : 1;
}
