// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starting the stream on a machine without a usable output device.

#include "audio/stream.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
