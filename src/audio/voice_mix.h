#pragma once

#include "audio/voices.h"

// Adds one voice's samples to an interleaved stereo buffer of frameCount
// frames, in the voice's turn after the voices before it, and moves its
// oscillators on. Called by the audio callback only; never allocates, locks or
// waits.
//
// The game may write a note at any moment. The voice is mixed in chunks, each
// from the note as read at the chunk's start; a chunk during which the note
// changed is mixed again from the note as it now stands, so that no chunk is
// mixed from half a note the game has since finished. A note written during a
// chunk thus sounds from the next chunk on, at most one buffer later. When a
// note ends the amplitude is zeroed only if the game has not written another
// since it was read. A voice idle at a chunk's start stays frozen to the end
// of the buffer.
void mixVoice(Voice& voice, float* samples, unsigned long frameCount);
