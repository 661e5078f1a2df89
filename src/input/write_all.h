// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// Writes all of text to the open file descriptor, going on after a write
// that a signal cut short; false if the file takes no more (a full disk, a
// closed pipe). Used where the game replaces its files by drafts: the key
// file and the best games' folder.
bool writeAll(int fd, const std::string& text);
