// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/phase_sine.h"

#include <cmath>
#include <cstdint>

#include "audio/float_bits.h"
#include "audio/synth_constants.h"
#include "platform/processor.h"

namespace {

// What π holds beyond the double above.
constexpr double piTail = 0x1.1a62633145c07p-53;
constexpr double inversePi = 0x1.45f306dc9c883p-2;
// Added to a number of half turns below 2^51, it leaves the nearest whole
// number in the lowest bits of the sum, its parity in the very last.
constexpr double roundingShift = 0x1.8p52;

// A near-minimax fit of (sin r − r) / r³ on |r| ≤ π/2 as a polynomial in r²:
// r + r³ × it is within 2^-50 of sin r, relative, before the rounding of the
// arithmetic.
constexpr double sineTerms[] = {
    -0x1.555555555554fp-3,  0x1.1111111110067p-7,  -0x1.a01a019e6995ap-13, 0x1.71de394e58318p-19,
    -0x1.ae63bdfa5f1e9p-26, 0x1.60f6f0ceedf51p-33, -0x1.a109516b93e3ep-41};

// Far more than the polynomial's error, the reduction's and the rounding of
// all of it, together with the library sine's own error of under one unit in
// the last place: any value within this share of the polynomial's result may
// be the library's.
constexpr double errorShare = 0x1p-45;

static_assert(static_cast<float>(twoPi) > twoPi, "the float nearest 2π lies above it");

// +0 up to the last float below 2π. Positive floats sort as their bits do, and
// -0, negatives and NaNs all have the sign bit or bits beyond 2π's.
bool withinOneTurn(float phase) {
    return bitsOf(phase) < bitsOf(static_cast<float>(twoPi));
}

double polynomial(double square) {
    const double* t = sineTerms;
    return t[0] +
           square *
               (t[1] +
                square *
                    (t[2] + square * (t[3] + square * (t[4] + square * (t[5] + square * t[6])))));
}

// sin x for x in [0, 2π) as ±sin r, r = x − kπ for the nearest half turn k
// (0, 1 or 2). Both x − kπ and k × the tail of π are exact, so r is x − kπ to
// within one rounding, and keeps its relative accuracy next to π and 2π. Any
// other x gives some number and no fault.
double approximateSine(double x) {
    const double shifted = x * inversePi + roundingShift;
    const double halfTurns = shifted - roundingShift;
    const double r = (x - halfTurns * pi) - halfTurns * piTail;
    const double sine = r + r * (r * r * polynomial(r * r));
    return doubleOfBits(bitsOf(sine) ^ (bitsOf(shifted) << 63));
}

// The polynomial's sine rounded to float, and whether that float is surely
// the library's: true when every value within the error share of the result
// rounds to it.
struct Estimate {
    float sine;
    bool sure;
};

Estimate estimate(float phase) {
    const double sine = approximateSine(phase);
    const double error = std::fabs(sine) * errorShare;
    const float below = static_cast<float>(sine - error);
    const float above = static_cast<float>(sine + error);
    return {below, withinOneTurn(phase) && below == above};
}

float librarySine(float phase) {
    return static_cast<float>(std::sin(static_cast<double>(phase)));
}

// Every estimate of a batch, in a loop of plain arithmetic that the compiler
// spreads over vector lanes. Returns whether all are sure.
bool estimateEach(const float* phases, float* sines, unsigned long count) {
    bool allSure = true;
    for (unsigned long index = 0; index < count; ++index) {
        const Estimate fast = estimate(phases[index]);
        sines[index] = fast.sine;
        allSure &= fast.sure;
    }
    return allSure;
}

// The same loop four lanes wide, for processors with AVX2: the same
// operations on each lane, so the same results.
FOR_WIDE_VECTORS bool estimateEachFourWide(const float* phases, float* sines, unsigned long count) {
    return estimateEach(phases, sines, count);
}

// Settled before main, so that the audio thread only reads it.
const bool hasFourWideVectors = processorHasWideVectors();

}  // namespace

float phaseSine(float phase) {
    const Estimate fast = estimate(phase);
    return fast.sure ? fast.sine : librarySine(phase);
}

// The library's sine where an estimate is in doubt.
void phaseSines(const float* phases, float* sines, unsigned long count) {
    const bool allSure = hasFourWideVectors ? estimateEachFourWide(phases, sines, count)
                                            : estimateEach(phases, sines, count);
    if (allSure) {
        return;
    }
    for (unsigned long index = 0; index < count; ++index) {
        if (!estimate(phases[index]).sure) {
            sines[index] = librarySine(phases[index]);
        }
    }
}
