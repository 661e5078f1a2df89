// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/quiet_backends.h"

#include <alsa/asoundlib.h>
#include <jack/jack.h>

namespace {

// ALSA's handler type is variadic, so the trailing dots must stay for this function to match it,
// though the empty body reads no argument.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void ignoreJackMessage(const char*) {}

}  // namespace

void quietAudioBackends() {
    snd_lib_error_set_handler(ignoreAlsaError);
    jack_set_error_function(ignoreJackMessage);
    jack_set_info_function(ignoreJackMessage);
}
