// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser's audio output (platform/audio_output.h): the page's Web
// Audio graph asks for each chunk of sound (page_library.js), between the
// game's frames, and plays it on the browser's audio thread.

#include <emscripten.h>

#include "platform/audio_output.h"

namespace {

// A chunk, in frames: about 23 ms. The graph keeps three queued, enough to
// play on through a frame and its sleep.
constexpr int chunkFrames = 1024;
float samples[2 * chunkFrames];
AudioSource pageSource{};

enum PageAudioError : int32_t {
    noWebAudio = 1,
    refused = 2,
    noWorklet = 3,
};

}  // namespace

extern "C" {

// page_library.js
int32_t chromawellStartPageAudio(int sampleRate, int chunkFrames);
void chromawellStopPageAudio();

// Called by the page's audio graph for every chunk of up to chunkFrames;
// returns where the interleaved stereo samples are. The page's stream is
// never stopped with an error, so the source always fills.
EMSCRIPTEN_KEEPALIVE float* chromawellMixAudio(int frames) {
    pageSource.fill(pageSource.context, samples, static_cast<unsigned long>(frames));
    return samples;
}
}

AudioOutputFailure startAudioOutput(const AudioSource& source) {
    pageSource = source;
    const int32_t error =
        chromawellStartPageAudio(static_cast<int>(source.sampleRate), chunkFrames);
    if (error != 0) {
        return {"Couldn't open audio! Web Audio error: ", error};
    }
    return {};
}

int32_t stopAudioOutput() {
    chromawellStopPageAudio();
    return 0;
}

const char* audioErrorText(int32_t error) {
    switch (error) {
        case noWebAudio:
            return "this browser has no Web Audio";
        case refused:
            return "the browser would not make an audio context";
        case noWorklet:
            return "audio worklets need a page served over https or from this computer";
        default:
            return "unknown error";
    }
}
