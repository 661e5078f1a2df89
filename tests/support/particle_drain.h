// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Animates every live particle on a scratch window until none is left, so that
// a test leaves no sparks behind for the next one or for the leak check.
void drainParticles();
