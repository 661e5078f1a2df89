// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starting the stream on a machine without a usable output device, and on
// one where a device appears while the game runs.

#include "audio/stream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/desktop/portaudio_output.h"
#include "support/scratch_dir.h"

namespace {

TEST(InitAudio, FailureIsReportedWithoutLineEndAndRetriedOnTheNextCall) {
    audioStarted = false;
    testing::internal::CaptureStderr();
    initAudio();
    const bool startedFirstTime = audioStarted;
    initAudio();
    const std::string errors = testing::internal::GetCapturedStderr();
    if (startedFirstTime) {
        stopAudio();
        audioError.set(0);
        GTEST_SKIP() << "this machine has an output device";
    }

    const std::string message = "Couldn't open audio! PortAudio error: ";
    const std::size_t half = errors.size() / 2;
    // The same report twice, nothing else: no line end and no chatter from
    // the sound libraries underneath.
    EXPECT_EQ(errors.substr(0, half), errors.substr(half)) << errors;
    EXPECT_EQ(errors.rfind(message, 0), 0u) << errors;
    EXPECT_GT(half, message.size()) << errors;
    EXPECT_EQ(errors.find('\n'), std::string::npos) << errors;
    EXPECT_FALSE(audioStarted);
}

// A home whose .asoundrc, once written, gives ALSA a default device that
// takes every sample and plays none; the test process's clock of attempts
// moves only when the test moves it.
class DeviceAppearing : public testing::Test {
  protected:
    void SetUp() override {
        if (const char* home = std::getenv("HOME")) {
            savedHome = home;
        }
        setenv("HOME", home.path().c_str(), 1);
        now = 0;
        setAudioRetryClock([] { return now; });
        audioStarted = false;
        audioError.set(0);
    }

    void TearDown() override {
        if (audioStarted) {
            stopAudio();
        }
        audioStarted = false;
        audioError.set(0);
        setAudioRetryClock(nullptr);
        if (savedHome) {
            setenv("HOME", savedHome->c_str(), 1);
        } else {
            unsetenv("HOME");
        }
    }

    void plugInDevice() const { home.write(".asoundrc", "pcm.!default {\n  type null\n}\n"); }

    // What one call of initAudio at the given time prints.
    static std::string attemptAt(int64_t milliseconds) {
        now = milliseconds;
        testing::internal::CaptureStderr();
        initAudio();
        return testing::internal::GetCapturedStderr();
    }

    static int64_t now;
    ScratchDir home;
    std::optional<std::string> savedHome;
};

int64_t DeviceAppearing::now = 0;

TEST_F(DeviceAppearing, IsFoundAtTheFirstAttemptTwoSecondsAfterTheLast) {
    const std::string report = attemptAt(0);
    if (audioStarted) {
        GTEST_SKIP() << "this machine has an output device";
    }
    ASSERT_EQ(report.rfind("Couldn't open audio! PortAudio error: ", 0), 0u) << report;
    EXPECT_EQ(audioStream, nullptr);
    EXPECT_EQ(Pa_GetDeviceCount(), paNotInitialized) << "PortAudio is left running";

    plugInDevice();
    // Between attempts every call fails at once, saying what the last one said.
    for (const int64_t milliseconds : {1, 1000, 1999}) {
        EXPECT_EQ(attemptAt(milliseconds), report) << "at " << milliseconds << " ms";
        EXPECT_FALSE(audioStarted) << "at " << milliseconds << " ms";
    }
    EXPECT_EQ(attemptAt(2000), "");
    EXPECT_TRUE(audioStarted);
    EXPECT_NE(audioStream, nullptr);
}

TEST_F(DeviceAppearing, ARunningStreamIsStoppedClosedAndPortAudioTerminated) {
    plugInDevice();
    ASSERT_EQ(attemptAt(0), "");
    ASSERT_TRUE(audioStarted);

    stopAudio();

    EXPECT_EQ(audioError.get(), paNoError);
    EXPECT_EQ(audioStream, nullptr);
    EXPECT_EQ(Pa_GetDeviceCount(), paNotInitialized) << "PortAudio is left running";
}

}  // namespace
