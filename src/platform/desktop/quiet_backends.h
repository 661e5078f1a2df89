// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Silences the device-probe chatter of the sound libraries under PortAudio
// (ALSA's error handler, JACK's error and info callbacks), so the console
// shows the game's own lines only. Safe to call more than once.
void quietAudioBackends();
