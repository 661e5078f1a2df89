// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A page around the game may ask for a copy of the game being recorded, as
// a finished recording of the game so far ("Save this game"); a desktop has
// no such page and never asks. The shell offers the copy while it records,
// and withdraws the offer before the recording ends. The page asks on the
// game thread, between frames, while the game sleeps out its slot.

// Writes the copy to the file at `path`; false, with a line on standard
// error, if it could not.
using RecordingCopier = bool (*)(const char* path);

// From now on the page's requests are answered by `copier`; nullptr: there
// is no recording to copy.
void offerRecordingCopies(RecordingCopier copier);
