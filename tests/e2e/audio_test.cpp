// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real binary's sound: the music captured from its stream through ALSA,
// a machine without an output device, and a device that appears while the
// game plays.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "e2e/support/alsa_capture.h"
#include "e2e/support/game_in_x_server.h"
#include "e2e/support/game_process.h"
#include "e2e/support/x_server.h"
#include "support/scratch_dir.h"

namespace {

using namespace std::chrono_literals;

constexpr double rate = AlsaCapture::sampleRate;
constexpr double padPeak = 0.4 / 13;
constexpr int swellFrames = 66150;  // 1.5 s
// The note's clock is single precision, and its steps of 1/44100 s round a
// little short near 1.5 s: the swell sounds 48 frames longer.
constexpr int soundingSwellFrames = 66198;
constexpr double padLeftHz = 440.0 * 5 / 6;
constexpr double padRightHz = padLeftHz * 1.01;

std::vector<float> channel(const std::vector<float>& interleaved, int which) {
    std::vector<float> samples;
    for (std::size_t i = which; i < interleaved.size(); i += 2) {
        samples.push_back(interleaved[i]);
    }
    return samples;
}

double power(const std::vector<float>& samples, std::size_t from, std::size_t to, double hz) {
    const double step = 2 * M_PI * hz / rate;
    double re = 0;
    double im = 0;
    for (std::size_t i = from; i < to; ++i) {
        re += samples[i] * std::cos(step * i);
        im += samples[i] * std::sin(step * i);
    }
    return re * re + im * im;
}

// The strongest frequency between low and high, found coarsely and refined.
double dominantHz(const std::vector<float>& samples, std::size_t from, std::size_t to, double low,
                  double high) {
    double best = low;
    for (double spacing : {1.0, 0.05}) {
        double bestPower = -1;
        for (double hz = low; hz <= high; hz += spacing) {
            const double p = power(samples, from, to, hz);
            if (p > bestPower) {
                bestPower = p;
                best = hz;
            }
        }
        low = best - 1;
        high = best + 1;
    }
    return best;
}

// The swell's level at t seconds into the note.
double swellLevel(double t) {
    const double d = 1.5;
    return padPeak * (1 - 4 * (t - d / 2) * (t - d / 2) / (d * d));
}

TEST(GameSound, PadSwellsOnBothChannelsWithTheRightOnePercentSharp) {
    ScratchDir home;
    XServer x;
    AlsaCapture capture(home, 3.0);
    GameProcess game(
        home.path(),
        {{"DISPLAY", x.displayName()}, {"HOME", home.path()}, {"SDL_VIDEODRIVER", "x11"}});
    ASSERT_TRUE(capture.waitUntilFull(10s)) << game.errors();
    x.pressKey("Escape");
    ASSERT_EQ(game.waitForExit(5s), 0);
    EXPECT_NE(game.output().find("Exited cleanly\n"), std::string::npos) << game.output();
    // Neither an audio failure nor the sound libraries' device probing.
    EXPECT_EQ(game.errors(), "");

    const auto samples = capture.samples();
    const auto left = channel(samples, 0);
    const auto right = channel(samples, 1);
    // Silence until the first frame writes the pad, which sounds from its
    // second sample on.
    const auto onset = std::find_if(right.begin(), right.end(), [](float s) { return s != 0; });
    ASSERT_NE(onset, right.end());
    const std::size_t start = onset - right.begin();
    ASSERT_LT(start + swellFrames + rate / 2, right.size());
    ASSERT_NE(left[start], 0.0f);

    // The right channel carries the pad alone: one swell of 1.5 s, then
    // silence until the next frame starts the next one.
    const auto end = std::find(right.begin() + start + 1, right.end(), 0.0f) - right.begin();
    EXPECT_NEAR(double(end - start), soundingSwellFrames, 2);
    const std::size_t window = 2205;  // 50 ms
    for (std::size_t from = start; from + window <= start + swellFrames; from += window) {
        float peak = 0;
        for (std::size_t i = from; i < from + window; ++i) {
            peak = std::max(peak, std::fabs(right[i]));
        }
        // The loudest point of the window is its edge nearer the middle.
        const double t = std::clamp(0.75, (from - start) / rate, (from + window - start) / rate);
        ASSERT_NEAR(peak, swellLevel(t), 0.0006) << "at " << (from - start) / rate << " s";
    }

    // The bass joins the left channel at the first chord change, louder than
    // the pad can get; until then both channels carry the pad alone.
    const auto bass = std::find_if(left.begin() + start, left.end(),
                                   [](float s) { return std::fabs(s) > padPeak * 1.1; });
    const std::size_t padAlone =
        std::min<std::size_t>(start + swellFrames, bass - left.begin()) - 100;
    ASSERT_GT(padAlone, start + rate / 2);
    const double leftHz = dominantHz(left, start, padAlone, 300, 450);
    const double rightHz = dominantHz(right, start, padAlone, 300, 450);
    EXPECT_NEAR(leftHz, padLeftHz, 0.5);
    EXPECT_NEAR(rightHz, padRightHz, 0.5);
    EXPECT_NEAR(rightHz - leftHz, padRightHz - padLeftHz, 0.3);
    std::printf(
        "pad onset after %.3f s of stream, swell %zu frames, pad alone %.3f s, "
        "left %.2f Hz, right %.2f Hz\n",
        start / rate, end - start, (padAlone - start) / rate, leftHz, rightHz);
}

TEST(GameSound, WithoutAnOutputDeviceTheGameReportsItAndPlaysOnSilently) {
    ScratchDir home;  // no sound card here and no .asoundrc
    GameProcess game(home.path(), {{"HOME", home.path()}, {"SDL_VIDEODRIVER", "dummy"}});
    ASSERT_TRUE(game.waitForOutput("Entering main loop.\n", 10s)) << game.output();
    expectTheChosenSdl(game);
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(game.running());
    game.signal(SIGTERM);  // a quit request to SDL
    EXPECT_EQ(game.waitForExit(5s), 0);
    EXPECT_EQ(game.output(), "SDL initialized fine.\nEntering main loop.\nExited cleanly\n");
    // The report, with no line end and no probing chatter around it.
    const std::string errors = game.errors();
    const std::string message = "Couldn't open audio! PortAudio error: ";
    EXPECT_EQ(errors.rfind(message, 0), 0u) << errors;
    EXPECT_GT(errors.size(), message.size()) << errors;
    EXPECT_EQ(errors.find('\n'), std::string::npos) << errors;
}

TEST(GameSound, ADeviceThatAppearsWhileTheGamePlaysIsFoundWithinSeconds) {
    ScratchDir home;  // no .asoundrc yet
    XServer x;
    GameProcess game(
        home.path(),
        {{"DISPLAY", x.displayName()}, {"HOME", home.path()}, {"SDL_VIDEODRIVER", "x11"}});
    ASSERT_TRUE(game.waitForOutput("Entering main loop.\n", 10s)) << game.output();
    ASSERT_TRUE(x.waitForWindow(10s));
    expectTheChosenSdl(game);
    const std::string report = "Couldn't open audio! PortAudio error: Device unavailable";
    ASSERT_TRUE(game.waitForErrors(report, 5s)) << game.errors();

    const auto plugged = std::chrono::steady_clock::now();
    AlsaCapture capture(home, 1.0);
    // The piece's moves click, and each click asks for the sound again.
    for (int move = 0; !capture.firstBytes() && move < 100; ++move) {
        x.pressKey(move % 2 == 0 ? "a" : "d");
        std::this_thread::sleep_for(100ms);
    }
    const auto heard = capture.firstBytes();
    ASSERT_TRUE(heard) << "no sound 10 s after the device appeared";
    const std::chrono::duration<double> delay = *heard - plugged;
    // The next attempt comes at most two seconds after the last.
    EXPECT_LT(delay.count(), 5.0);
    ASSERT_TRUE(capture.waitUntilFull(5s));
    ASSERT_TRUE(game.running());
    x.pressKey("Escape");
    ASSERT_EQ(game.waitForExit(5s), 0);
    EXPECT_EQ(game.output(), startupLines + "Exited cleanly\n");
    // The music plays in what was captured.
    const auto samples = capture.samples();
    EXPECT_NE(std::count_if(samples.begin(), samples.end(), [](float s) { return s != 0; }), 0);
    // Until then the report, once a request, and nothing else.
    const int reports = occurrences(game.errors(), report);
    std::string repeated;
    for (int each = 0; each < reports; ++each) {
        repeated += report;
    }
    EXPECT_EQ(game.errors(), repeated);
    std::printf("sound %.3f s after the device appeared, %d reports before\n", delay.count(),
                reports);
}

}  // namespace
