// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser's SDL keeps every surface in a canvas of 32 bits, RGBA, and
// maps colours as if every format were that one. The game composes its
// frame at 16 bits, 5-6-5, and paints its surfaces row by row itself, so
// here the video part of SDL's interface is given back its classic,
// software meaning: every surface, the screen too, lies in the game's own
// memory with its own pixel format; colours are mapped and converted by
// that format; and a shown screen is copied onto the page's canvas once
// the page may show it (canvas_painting.h). The clock and the sleep are the
// page platform's own too (monotonic_ticks.cpp, waiting.cpp); the rest of
// SDL (events, keys, title) stays the browser's. Game thread only.

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "canvas_painting.h"

extern "C" {
// page_library.js
void chromawellSizeCanvas(int width, int height);
}

namespace {

// The canvas holds bytes red, green, blue, alpha: one such pixel read as a
// little-endian 32-bit value, always opaque.
constexpr Uint32 canvasRed = 0x000000FF;
constexpr Uint32 canvasGreen = 0x0000FF00;
constexpr Uint32 canvasBlue = 0x00FF0000;
constexpr Uint32 canvasAlpha = 0xFF000000;

// Classic SDL's masks for a 32-bit surface asked for with none.
constexpr Uint32 defaultRed = 0x00FF0000;
constexpr Uint32 defaultGreen = 0x0000FF00;
constexpr Uint32 defaultBlue = 0x000000FF;

SDL_Surface* screen = nullptr;
// False for a replay without a window (SDL's dummy video driver): its frames
// are composed but shown nowhere.
bool onCanvas = true;

void channelOf(Uint32 mask, Uint8& shift, Uint8& loss) {
    shift = 0;
    loss = 8;
    if (mask == 0) {
        return;
    }
    while ((mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    while ((mask & 1) != 0 && loss > 0) {
        mask >>= 1;
        --loss;
    }
}

SDL_PixelFormat* makeFormat(int depth, Uint32 red, Uint32 green, Uint32 blue, Uint32 alpha) {
    auto* format = new (std::nothrow) SDL_PixelFormat{};
    if (format == nullptr) {
        return nullptr;
    }
    if (depth == 32 && (red | green | blue) == 0) {
        red = defaultRed;
        green = defaultGreen;
        blue = defaultBlue;
    }
    format->BitsPerPixel = static_cast<Uint8>(depth);
    format->BytesPerPixel = static_cast<Uint8>((depth + 7) / 8);
    format->Rmask = red;
    format->Gmask = green;
    format->Bmask = blue;
    format->Amask = alpha;
    channelOf(red, format->Rshift, format->Rloss);
    channelOf(green, format->Gshift, format->Gloss);
    channelOf(blue, format->Bshift, format->Bloss);
    channelOf(alpha, format->Ashift, format->Aloss);
    format->refcount = 1;
    return format;
}

SDL_Surface* makeSurface(int width, int height, int depth, Uint32 red, Uint32 green, Uint32 blue,
                         Uint32 alpha) {
    if (width <= 0 || height <= 0 || (depth != 16 && depth != 32)) {
        SDL_SetError("only 16 and 32 bits a pixel are drawn here");
        return nullptr;
    }
    auto* surface = new (std::nothrow) SDL_Surface{};
    SDL_PixelFormat* format = makeFormat(depth, red, green, blue, alpha);
    const int pitch = (width * ((depth + 7) / 8) + 3) & ~3;  // rows start on four bytes
    void* pixels = std::calloc(static_cast<std::size_t>(pitch) * height, 1);
    if (surface == nullptr || format == nullptr || pixels == nullptr) {
        std::free(pixels);
        delete format;
        delete surface;
        SDL_SetError("Out of memory");
        return nullptr;
    }
    surface->format = format;
    surface->w = width;
    surface->h = height;
    surface->pitch = pitch;
    surface->pixels = pixels;
    surface->clip_rect = {0, 0, width, height};
    surface->refcount = 1;
    return surface;
}

Uint32 channel(Uint8 value, Uint8 loss, Uint8 shift) {
    return loss >= 8 ? 0 : static_cast<Uint32>(value >> loss) << shift;
}

Uint8 channelValue(Uint32 pixel, Uint32 mask, Uint8 shift, Uint8 loss) {
    return static_cast<Uint8>(((pixel & mask) >> shift) << loss);
}

Uint32 pixelAt(const SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    if (surface->format->BytesPerPixel == 2) {
        return reinterpret_cast<const Uint16*>(row)[x];
    }
    return reinterpret_cast<const Uint32*>(row)[x];
}

void setPixel(SDL_Surface* surface, int x, int y, Uint32 pixel) {
    auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    if (surface->format->BytesPerPixel == 2) {
        reinterpret_cast<Uint16*>(row)[x] = static_cast<Uint16>(pixel);
    } else {
        reinterpret_cast<Uint32*>(row)[x] = pixel;
    }
}

}  // namespace

extern "C" {

SDL_Surface* SDL_CreateRGBSurface(Uint32, int width, int height, int depth, Uint32 red,
                                  Uint32 green, Uint32 blue, Uint32 alpha) {
    return makeSurface(width, height, depth, red, green, blue, alpha);
}

void SDL_FreeSurface(SDL_Surface* surface) {
    if (surface == nullptr || surface == screen) {
        return;
    }
    std::free(surface->pixels);
    delete surface->format;
    delete surface;
}

int SDL_LockSurface(SDL_Surface*) {
    return 0;
}

void SDL_UnlockSurface(SDL_Surface*) {}

Uint32 SDL_MapRGB(const SDL_PixelFormat* format, Uint8 red, Uint8 green, Uint8 blue) {
    return channel(red, format->Rloss, format->Rshift) |
           channel(green, format->Gloss, format->Gshift) |
           channel(blue, format->Bloss, format->Bshift) | format->Amask;
}

Uint32 SDL_MapRGBA(const SDL_PixelFormat* format, Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha) {
    return channel(red, format->Rloss, format->Rshift) |
           channel(green, format->Gloss, format->Gshift) |
           channel(blue, format->Bloss, format->Bshift) |
           channel(alpha, format->Aloss, format->Ashift);
}

// Each channel keeps its bits, the lower ones left clear, as classic SDL's
// blitter carries a 16-bit window onto a 32-bit display.
SDL_Surface* SDL_ConvertSurface(SDL_Surface* from, SDL_PixelFormat* format, Uint32) {
    SDL_Surface* to = makeSurface(from->w, from->h, format->BitsPerPixel, format->Rmask,
                                  format->Gmask, format->Bmask, format->Amask);
    if (to == nullptr) {
        return nullptr;
    }
    const SDL_PixelFormat& in = *from->format;
    for (int y = 0; y < from->h; ++y) {
        for (int x = 0; x < from->w; ++x) {
            const Uint32 pixel = pixelAt(from, x, y);
            setPixel(to, x, y,
                     SDL_MapRGB(to->format, channelValue(pixel, in.Rmask, in.Rshift, in.Rloss),
                                channelValue(pixel, in.Gmask, in.Gshift, in.Gloss),
                                channelValue(pixel, in.Bmask, in.Bshift, in.Bloss)));
        }
    }
    return to;
}

// The screen is the canvas's own format, whatever depth is asked for: the
// game then shows its 16-bit frame on it through its scaler.
SDL_Surface* SDL_SetVideoMode(int width, int height, int, Uint32) {
    if (screen != nullptr && (screen->w != width || screen->h != height)) {
        SDL_Surface* old = screen;
        screen = nullptr;
        forgetWhatWaits();
        SDL_FreeSurface(old);
    }
    if (screen == nullptr) {
        screen = makeSurface(width, height, 32, canvasRed, canvasGreen, canvasBlue, canvasAlpha);
    }
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    onCanvas = driver == nullptr || std::strcmp(driver, "dummy") != 0;
    if (screen != nullptr && onCanvas) {
        chromawellSizeCanvas(width, height);
    }
    return screen;
}

SDL_Surface* SDL_GetVideoSurface() {
    return screen;
}

// The page's size is not the game's to take: the page scales the canvas.
const SDL_VideoInfo* SDL_GetVideoInfo() {
    static SDL_VideoInfo unknown{};
    return &unknown;
}

// The game's exit handler: the last frame goes on the canvas. The browser's
// SDL has nothing to shut down and says so on the console, where the
// game's own lines are.
void SDL_Quit() {
    paintWhatWaits();
}

// The pointer is the page's: the game only shows and hides it for the
// desktop's full screen, which the page does its own way.
int SDL_ShowCursor(int) {
    return SDL_ENABLE;
}

int SDL_Flip(SDL_Surface* surface) {
    if (surface == screen && screen != nullptr) {
        const SDL_Rect whole = {0, 0, static_cast<Uint16>(screen->w),
                                static_cast<Uint16>(screen->h)};
        queueForCanvas(*screen, onCanvas, &whole, 1);
    }
    return 0;
}

void SDL_UpdateRects(SDL_Surface* surface, int count, SDL_Rect* rects) {
    if (surface != screen || screen == nullptr) {
        return;
    }
    queueForCanvas(*screen, onCanvas, rects, count);
}
}
