// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's panel blit against SDL's own blitter, which it stands in for:
// a panel holding every value of every channel, put onto the 16-bit frame,
// onto a screen of another 16-bit format and onto a 32-bit screen, inside
// them and hanging over each edge, whole and a part of it.

#include "render/panel_blit.h"

#include <gtest/gtest.h>

#include "support/surface.h"

namespace {

SurfacePtr panelOfEveryValue() {
    SurfacePtr panel = makeSurface(256, 48);
    for (int y = 0; y < panel->h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(panel->pixels) + y * panel->pitch);
        for (int x = 0; x < panel->w; ++x) {
            row[x] =
                SDL_MapRGB(panel->format, static_cast<Uint8>(x), static_cast<Uint8>(x * 7 + y * 13),
                           static_cast<Uint8>(x * 31 + y * 5));
        }
    }
    return panel;
}

TEST(PanelBlit, PutsWhatSdlsBlitterPuts) {
    const SurfaceFormat screens[] = {
        windowFormat, {"5-5-5", 16, 0x7C00, 0x03E0, 0x001F}, {"8-8-8", 32, 0, 0, 0}};
    struct Place {
        int x, y;
    };
    const Place places[] = {{340, 20}, {0, 0}, {-30, 600}, {500, -20}, {-300, 100}, {-60, -20}};
    // The whole panel, and a part of it that the screen's edges clip at
    // some of the places.
    const SDL_Rect parts[] = {{0, 0, 256, 48}, {40, 8, 96, 32}};
    SurfacePtr panel = panelOfEveryValue();
    for (const SurfaceFormat& format : screens) {
        for (const Place& place : places) {
            for (const SDL_Rect& part : parts) {
                SCOPED_TRACE(testing::Message()
                             << format.name << " screen, panel at (" << place.x << ", " << place.y
                             << "), part at (" << part.x << ", " << part.y << ")");
                SurfacePtr game = makeSurface(format, 640, 640);
                SurfacePtr sdl = makeSurface(format, 640, 640);
                if (part.w == panel->w) {
                    blitPanel(panel.get(), game.get(), place.x, place.y);
                } else {
                    blitPanelPart(panel.get(), part, game.get(), place.x, place.y);
                }
                SDL_Rect from = part;
                SDL_Rect at = {static_cast<Sint16>(place.x + part.x),
                               static_cast<Sint16>(place.y + part.y), 0, 0};
                SDL_BlitSurface(panel.get(), &from, sdl.get(), &at);
                int differing = 0;
                for (int y = 0; y < 640; ++y) {
                    for (int x = 0; x < 640; ++x) {
                        differing += pixelAt(game.get(), x, y) != pixelAt(sdl.get(), x, y);
                    }
                }
                EXPECT_EQ(differing, 0);
            }
        }
    }
}

}  // namespace
