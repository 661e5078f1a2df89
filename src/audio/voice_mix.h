// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "audio/voices.h"

// Adds the samples of the table's voices to an interleaved stereo buffer of
// frameCount frames, each frame's voices in table order, and moves their
// oscillators on. Called by the audio callback only; never allocates, locks or
// waits.
//
// The game may write a note at any moment. A voice is mixed in chunks, each
// from the note as read at the chunk's start; a chunk during which the note
// changed is mixed again from the note as it now stands, so that no chunk is
// mixed from half a note the game has since finished. A note written during a
// chunk thus sounds from the next chunk on, at most one buffer later. When a
// note ends its amplitude is zeroed only if the game has not written another
// since it was read. A voice idle at a chunk's start stays frozen to the end
// of the buffer.
void mixVoiceTable(Voice* table, float* samples, unsigned long frameCount);
