// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game thread writes notes while a real second thread mixes the voice
// table, as PortAudio's thread does: no data race may be reported.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "audio/mixer.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "audio/stream.h"
#include "audio/voices.h"
#include "platform/desktop/portaudio_output.h"

namespace {

uint32_t ticks = 0;

uint32_t steppingClock() {
    return ticks += 41;
}

TEST(VoiceTableSharing, GameThreadWritesWhileTheCallbackMixes) {
    audioStarted = true;  // no real stream: this test plays the audio thread itself
    streamSource = synthesizerSource;
    audioError.set(0);
    setMusicClock(steppingClock);

    std::atomic<bool> done{false};
    std::atomic<bool> finite{true};
    std::atomic<int> buffers{0};
    std::thread audioThread([&] {
        std::vector<float> buffer(2 * framesPerBuffer);
        while (!done.load()) {
            audioCallback(nullptr, buffer.data(), framesPerBuffer, nullptr, 0, voices);
            for (float sample : buffer) {
                if (!std::isfinite(sample)) {
                    finite = false;
                }
            }
            ++buffers;
        }
    });

    // Long enough that both threads are surely busy at the same time.
    for (int frame = 0; frame < 500 || buffers.load() < 100; ++frame) {
        const int column = frame % 10;
        playSound(frame % 5, column, 0, frame % 2 == 0 ? soundShatter : soundMoveLeft);
        updateMusic(static_cast<uint32_t>(frame));
        std::this_thread::yield();
    }
    done = true;
    audioThread.join();

    EXPECT_TRUE(finite);
}

}  // namespace
