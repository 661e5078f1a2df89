// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

#include "e2e/support/screen_picture.h"
#include "e2e/support/window_image.h"

// The frame at scale 1.5 on a screen of palette entries, read for the
// mixing on its edges. At 1.5 every third screen pixel on an axis straddles
// two frame pixels, half of each, and the screen pixels either side of it
// lie inside one each and show its colour: the straddling pixel shows their
// colours mixed, half each (a quarter each at a corner between four), as
// the palette's entry nearest to the mix, give or take `slack`. The
// palette's entries are known by the colours the picture shows: the
// screen's colormap may hold colours the game's palette does not.
struct EdgeMixes {
    int mixed = 0;         // edge pixels between frame pixels of two colours or more
    std::string firstOff;  // the first edge pixel off its mix, as text; empty if none
};

// `colors` holds the colour of each entry; the picture is the frame,
// 960 × 960.
EdgeMixes edgeMixesOf(const ScreenPicture& frame, const std::vector<Rgb>& colors, double slack);

// Whether any pixel of the picture shows a colour other than black.
bool showsAColor(const ScreenPicture& picture, const std::vector<Rgb>& colors);
