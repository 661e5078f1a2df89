// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soak/sample_bound.h"

#include "audio/voices.h"

namespace {

// An oscillator adds sin(phase) × level / 13 as a sine and ±level / 2 as a
// square. Its level never exceeds the largest amplitude written to it: the
// flat envelope is the amplitude itself, decay and swell scale it by at most 1,
// and a level that would go below 0 ends the note at 0.
constexpr double sineShare = 1.0 / 13;
constexpr double squareShare = 1.0 / 2;

// An effect voice plays sine notes and square clicks. A click written over a
// sounding note takes the square wave at once while the note's last level
// still stands for one sample, so the square's share holds for both. Its
// loudest notes are the clear note, panned 1 − column / 10 left and
// column / 10 right, and the click, ten times softer.
double effectVoice(int column, int channel) {
    const double right = column / 10.0;
    return squareShare * (channel == 0 ? 1.0 - right : right);
}

// The pad is only ever a sine at 0.4 on both channels; the bass a sine at 0.8
// on the left, the pulse a square at 0.2 on the right. Voice 11 stays silent.
double musicVoices(int channel) {
    const double pad = 0.4 * sineShare;
    return pad + (channel == 0 ? 0.8 * sineShare : 0.2 * squareShare);
}

}  // namespace

double loudestSample(int channel) {
    double sum = musicVoices(channel);
    for (int column = 0; column < padVoice; ++column) {
        sum += effectVoice(column, channel);
    }
    return sum;
}
