// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Silence at the player's word: the real game's stream captured through
// ALSA while it starts muted, is faded in with m and out again, and with m
// bound to an action; and m on a machine without sound.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "audio/mute_fade.h"
#include "e2e/support/alsa_capture.h"
#include "e2e/support/game_in_x_server.h"
#include "e2e/support/game_process.h"
#include "e2e/support/x_server.h"
#include "platform/desktop/portaudio_output.h"

namespace {

using namespace std::chrono_literals;

constexpr double rate = AlsaCapture::sampleRate;
constexpr std::size_t stereo = 2;

// The first stereo frame at or after `from` that is not silent, or the end.
std::size_t firstSound(const std::vector<float>& samples, std::size_t from) {
    for (std::size_t frame = from; frame < samples.size() / stereo; ++frame) {
        if (samples[stereo * frame] != 0 || samples[stereo * frame + 1] != 0) {
            return frame;
        }
    }
    return samples.size() / stereo;
}

// The loudest sample of either channel in the frames from `from` up to `to`.
float largestSample(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    float largest = 0;
    for (std::size_t at = stereo * from; at < stereo * to; ++at) {
        largest = std::max(largest, std::abs(samples[at]));
    }
    return largest;
}

// The first frame from which on everything is silent.
std::size_t silentFrom(const std::vector<float>& samples) {
    std::size_t frame = samples.size() / stereo;
    while (frame > 0 && samples[stereo * (frame - 1)] == 0 && samples[stereo * frame - 1] == 0) {
        --frame;
    }
    return frame;
}

// The largest difference between neighbouring samples of either channel, over
// the steps into the frames from `from` up to `to` (or the end).
float largestStep(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    float largest = 0;
    const std::size_t end = std::min(to, samples.size() / stereo);
    for (std::size_t frame = std::max<std::size_t>(from, 1); frame < end; ++frame) {
        for (std::size_t channel = 0; channel < stereo; ++channel) {
            const std::size_t at = stereo * frame + channel;
            largest = std::max(largest, std::abs(samples[at] - samples[at - stereo]));
        }
    }
    return largest;
}

// Frames captured so far: the stream's clock.
std::size_t framesCaptured(const AlsaCapture& capture) {
    return capture.samples().size() / stereo;
}

bool waitForStream(const AlsaCapture& capture, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (framesCaptured(capture) < seconds * rate) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// The game's home holds the .asoundrc that sends its sound to the capture.
class GameMuted : public GameInXServer {
  protected:
    std::unique_ptr<GameProcess> startMuted() {
        return start(dir.path(), gameBinary(), {}, {"--mute"});
    }
};

// Started muted, the stream runs silent; m fades the music in from a buffer's
// first frame, in the middle of the pad's first swell as if it had never been
// silent, and m again fades it out for good. Around each press no step
// between neighbouring samples is larger than the music's own largest between
// the two fades: no click.
TEST_F(GameMuted, MuteStartsSilentAndMFadesTheSoundInAndOutWithoutAClick) {
    AlsaCapture capture(dir, 4.0);
    const auto game = startMuted();
    ASSERT_TRUE(waitForStream(capture, 0.5)) << game->errors();
    EXPECT_NE(x.windowTitle().find("muted"), std::string::npos) << x.windowTitle();
    const std::size_t unmutedAfter = framesCaptured(capture);
    x.pressKey("m");
    ASSERT_TRUE(waitForStream(capture, 2.2));
    const std::size_t mutedAfter = framesCaptured(capture);
    x.pressKey("m");
    ASSERT_TRUE(capture.waitUntilFull(20s));
    x.pressKey("Escape");
    ASSERT_EQ(game->waitForExit(5s), 0);
    EXPECT_EQ(game->errors(), "");

    const std::vector<float> samples = capture.samples();
    const std::size_t back = firstSound(samples, 0);
    const std::size_t faded = back + muteFadeFrames;
    const std::size_t gone = silentFrom(samples);
    const std::size_t fading = gone + 1 - muteFadeFrames;
    ASSERT_GT(gone, faded + rate);
    EXPECT_GE(back, unmutedAfter) << "silent until m was pressed";
    EXPECT_EQ(back % framesPerBuffer, 0u) << "fading in from a buffer's first frame";
    // The pad's first swell is well under way: loud once faded in, not starting.
    EXPECT_GT(largestSample(samples, faded, faded + framesPerBuffer), 0.005f);
    EXPECT_GE(fading, mutedAfter) << "sounding until m was pressed again";
    EXPECT_EQ(fading % framesPerBuffer, 0u) << "fading out from a buffer's first frame";
    EXPECT_GT(samples.size() / stereo - gone, rate / 2) << "and silent to the end";

    const float music = largestStep(samples, faded, fading);
    EXPECT_LE(largestStep(samples, back - framesPerBuffer, faded), music) << "fading in";
    EXPECT_LE(largestStep(samples, fading, gone + framesPerBuffer), music) << "fading out";
}

// With m bound to an action the key does that action, and the sound stays.
TEST_F(GameMuted, MBoundToLeftMovesThePieceAndLeavesTheSoundOn) {
    dir.write("keyconfig.txt", "109\n100\n119\n115\n108\n112\n32\n");
    AlsaCapture capture(dir, 3.0);
    const auto game = start();
    expectKeyMovesNextPieceLeft("m", reactionTimeout);
    ASSERT_TRUE(capture.waitUntilFull(20s));
    EXPECT_EQ(x.windowTitle().find("muted"), std::string::npos) << x.windowTitle();
    x.pressKey("Escape");
    ASSERT_EQ(game->waitForExit(5s), 0);
    const std::vector<float> samples = capture.samples();
    EXPECT_GT(silentFrom(samples), samples.size() / stereo - rate / 10)
        << "the sound goes on to the end";
}

// Without a sound device m changes the title alone, and the game plays on.
TEST_F(GameMuted, WithoutSoundMOnlyChangesTheTitle) {
    const auto game = start();
    x.pressKey("m");
    const auto deadline = Clock::now() + 5s;
    while (x.windowTitle().find("muted") == std::string::npos && Clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_NE(x.windowTitle().find("muted"), std::string::npos) << x.windowTitle();
    ASSERT_TRUE(game->running());
    x.pressKey("Escape");
    EXPECT_EQ(game->waitForExit(5s), 0);
    EXPECT_EQ(game->output(), startupLines + "Exited cleanly\n");
}

}  // namespace
