// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/saved_files.h"

// A file written on the desktop is on the disk already.
void keepSavedFiles() {}
