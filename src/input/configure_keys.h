// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Re-binds the seven actions from console prompts, taking the next key pressed
// in the game window for each, then saves keyconfig.txt. Called by the frame
// loop's event pump on Enter; holds the game until done. Closing the window
// abandons it: "Never mind!", nothing saved, the game goes on.
void configureKeys();
