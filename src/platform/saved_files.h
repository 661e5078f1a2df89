// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Called on the game thread after the game has written a file it keeps
// across runs (the key file), so that it lasts: the desktop's files already
// do; the browser's folder lies in memory and is written out to the page's
// storage.
void keepSavedFiles();
