// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// Writes all of text to the open file descriptor, going on after a write
// that a signal cut short; false if the file takes no more (a full disk, a
// closed pipe). The same on every platform: the desktop's files and the
// page's folder take POSIX writes alike. Called on the game thread wherever
// the game writes a file it keeps across runs: the key file (input) and the
// best games' folder (best).
bool writeAll(int fd, const std::string& text);
