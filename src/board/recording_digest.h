// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// The SHA-256 of a recording, in hex: the same recording, the same digest,
// which the board enters once.
std::string recordingDigest(const std::string& recording);
