// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Called on the game thread, between two polls of a wait that polls without
// sleeping (the re-binding waiting for a key). The desktop polls on at once;
// a web page only gets its key presses once the game hands it its turn.
void letThePlatformRun();

// Called on the game thread after each frame of a run that never sleeps (a
// fast replay). The desktop shows every frame and hears the viewer's keys
// meanwhile; a web page does both only while the game sleeps, so it is
// given a short turn every so often.
void offerThePlatformATurn();
