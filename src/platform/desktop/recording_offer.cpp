// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/recording_offer.h"

// No page asks on the desktop: the player has the recording's file itself.
void offerRecordingCopies(RecordingCopier) {}
