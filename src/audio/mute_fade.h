// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// Frames the stream takes to fade out when the player mutes and back in when
// they unmute: 6 ms at 44100 Hz. Switched at once, the wave jumps from where
// it stands to silence or back, a click. The fade's curve is flat at both ends,
// and over this many frames it never moves a sine further in one frame than
// the sine's own largest step at full level, for any tone above 65 Hz: the
// music's lowest, the bass at 73 Hz, included. It is over within a third of a
// frame of the screen, so m still acts at once.
constexpr int32_t muteFadeFrames = 265;

// The stream's level as it follows the mute flag. Owned and run by the audio
// callback alone, on every buffer after mixing, so its state is plain.
class MuteFade {
  public:
    // Scales frameCount interleaved stereo frames by the fade. Each frame
    // moves the fade one frame towards silence while muted, towards full level
    // otherwise, so a switch back halfway turns the fade round where it
    // stands. At full level the frames are left exactly as mixed; fully
    // silent they become exact zeros. The first buffer, and the first after a
    // restart, starts at the flag's level with no fade: a game started muted
    // is silent from its first frame.
    void apply(float* samples, unsigned long frameCount, bool muted);

    void restart() { started = false; }

  private:
    bool started = false;
    int32_t framesFromSilence = 0;  // 0 silent, muteFadeFrames at full level
};
