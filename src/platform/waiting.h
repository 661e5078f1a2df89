// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Called on the game thread, between two polls of a wait that polls without
// sleeping (the re-binding waiting for a key). The desktop polls on at once;
// a web page only gets its key presses once the game hands it its turn.
void letThePlatformRun();
