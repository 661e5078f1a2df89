// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints what a build's SDL answers where the pixels of a frame depend on
// it: the formats of the game's 16-bit frame and 32-bit panels, the colours
// mapped into them, a panel painted and blitted onto the frame by the game's
// own painting, and the colours each 16-bit value takes on a 32-bit display
// (the scaler's table). The browser's SDL has only canvases of 32 bits, and
// the browser's build draws on surfaces of its own instead
// (platform/web/software_video.cpp). Built for the desktop and for the
// browser, the two must print the same lines, or the page would show other
// pixels than the desktop's window.

#include <SDL.h>

#include <cstdint>
#include <cstdio>

#include "render/fill_rect.h"
#include "render/panel_blit.h"

namespace {

class Hash {
  public:
    void add(uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash = (hash ^ ((value >> shift) & 0xFF)) * 16777619u;
        }
    }
    uint32_t value() const { return hash; }

  private:
    uint32_t hash = 2166136261u;
};

Uint32 pixelAt(const SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    if (surface->format->BytesPerPixel == 2) {
        return reinterpret_cast<const Uint16*>(row)[x];
    }
    return reinterpret_cast<const Uint32*>(row)[x];
}

uint32_t surfaceHash(SDL_Surface* surface) {
    Hash hash;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            hash.add(pixelAt(surface, x, y));
        }
    }
    SDL_UnlockSurface(surface);
    return hash.value();
}

void printFormat(const char* name, const SDL_PixelFormat& format) {
    std::printf(
        "%s: %d bits, %d bytes; masks %08x %08x %08x %08x; shifts %d %d %d; losses %d %d %d\n",
        name, format.BitsPerPixel, format.BytesPerPixel, format.Rmask, format.Gmask, format.Bmask,
        format.Amask, format.Rshift, format.Gshift, format.Bshift, format.Rloss, format.Gloss,
        format.Bloss);
}

void printMapped(const char* name, const SDL_PixelFormat* format) {
    Hash hash;
    for (int red = 0; red < 256; red += 3) {
        for (int green = 0; green < 256; green += 3) {
            for (int blue = 0; blue < 256; blue += 3) {
                hash.add(SDL_MapRGB(format, static_cast<Uint8>(red), static_cast<Uint8>(green),
                                    static_cast<Uint8>(blue)));
            }
        }
    }
    std::printf("%s: colours mapped to %08x\n", name, hash.value());
}

// The game's own painting: a 32-bit panel of coloured squares, blitted onto
// the 16-bit frame.
void printPainted(SDL_Surface* frame, SDL_Surface* panel) {
    for (int square = 0; square < 64; ++square) {
        SDL_Rect rect = {static_cast<Sint16>(square % 8 * 12), static_cast<Sint16>(square / 8 * 16),
                         12, 16};
        fillRect(panel, &rect,
                 SDL_MapRGB(panel->format, static_cast<Uint8>(square * 37),
                            static_cast<Uint8>(255 - square * 4), static_cast<Uint8>(square * 91)));
    }
    fillRect(frame, nullptr, SDL_MapRGB(frame->format, 255, 0, 255));
    blitPanel(panel, frame, 340, 20);
    blitPanel(panel, frame, -30, 600);
    std::printf("a panel painted onto the frame: %08x\n", surfaceHash(frame));
}

// Every bit of a panel's pixels, its unused fourth byte too, varied: the
// narrowing keeps each channel's top bits and nothing else, eight pixels at
// a time where the processor has vectors and the rest of a row one by one.
void printNarrowed(SDL_Surface* frame, SDL_Surface* panel) {
    uint32_t draw = 12345;
    SDL_LockSurface(panel);
    for (int y = 0; y < panel->h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(panel->pixels) + y * panel->pitch);
        for (int x = 0; x < panel->w; ++x) {
            draw = draw * 1664525u + 1013904223u;
            row[x] = draw;
        }
    }
    SDL_UnlockSurface(panel);
    blitPanel(panel, frame, 0, 0);
    blitPanel(panel, frame, 637, 300);
    blitPanel(panel, frame, -27, -5);
    std::printf("a panel of every value narrowed onto the frame: %08x\n", surfaceHash(frame));
}

// Every 16-bit value once, as the scaler asks SDL for its table.
void printTable(SDL_Surface* frameValues, Uint32 red, Uint32 green, Uint32 blue) {
    SDL_Surface* display = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, red, green, blue, 0);
    SDL_Surface* shown = SDL_ConvertSurface(frameValues, display->format, SDL_SWSURFACE);
    std::printf("16-bit values on a display of masks %08x %08x %08x: %08x\n", red, green, blue,
                surfaceHash(shown));
    SDL_FreeSurface(shown);
    SDL_FreeSurface(display);
}

}  // namespace

int main(int, char**) {
    SDL_Surface* frame =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 640, 16, 0xF800, 0x07E0, 0x001F, 0);
    SDL_Surface* panel = SDL_CreateRGBSurface(SDL_SWSURFACE, 96, 128, 32, 0, 0, 0, 0);
    printFormat("the frame", *frame->format);
    printFormat("a panel", *panel->format);
    printMapped("the frame", frame->format);
    printMapped("a panel", panel->format);
    printPainted(frame, panel);
    printNarrowed(frame, panel);

    SDL_Surface* values =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 256, 16, 0xF800, 0x07E0, 0x001F, 0);
    for (int value = 0; value < 65536; ++value) {
        auto* row = static_cast<Uint8*>(values->pixels) + value / 256 * values->pitch;
        reinterpret_cast<Uint16*>(row)[value % 256] = static_cast<Uint16>(value);
    }
    printTable(values, 0x00FF0000, 0x0000FF00, 0x000000FF);
    printTable(values, 0x000000FF, 0x0000FF00, 0x00FF0000);
    SDL_FreeSurface(values);
    SDL_FreeSurface(panel);
    SDL_FreeSurface(frame);
    return 0;
}
