// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/panel_blit.h"

#include <algorithm>
#include <cstring>

#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

#include "platform/processor.h"
#include "render/surface_access.h"

namespace {

// Where the panel lands once clipped: the first column and row of it that
// show, and the screen area [left, right) × [top, bottom) they cover.
struct Landing {
    int panelX;
    int panelY;
    int left;
    int top;
    int right;
    int bottom;
};

Landing landingOf(const SDL_Surface* panel, const SDL_Rect& part, const SDL_Surface* screen, int x,
                  int y) {
    const SDL_Rect& clip = screen->clip_rect;
    const int partLeft = std::max<int>(part.x, 0);
    const int partTop = std::max<int>(part.y, 0);
    Landing landing = {partLeft,
                       partTop,
                       x + partLeft,
                       y + partTop,
                       x + std::min(part.x + part.w, panel->w),
                       y + std::min(part.y + part.h, panel->h)};
    if (landing.left < clip.x) {
        landing.panelX += clip.x - landing.left;
        landing.left = clip.x;
    }
    if (landing.top < clip.y) {
        landing.panelY += clip.y - landing.top;
        landing.top = clip.y;
    }
    landing.right = std::min(landing.right, clip.x + clip.w);
    landing.bottom = std::min(landing.bottom, clip.y + clip.h);
    return landing;
}

bool isPlainPanel(const SDL_Surface* panel) {
    const SDL_PixelFormat& format = *panel->format;
    const Uint32 blending = SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCEL | SDL_HWSURFACE;
    return (panel->flags & blending) == 0 && !SDL_MUSTLOCK(panel) && format.BytesPerPixel == 4 &&
           format.palette == nullptr && format.Rloss == 0 && format.Gloss == 0 && format.Bloss == 0;
}

bool sameMasks(const SDL_PixelFormat& a, const SDL_PixelFormat& b) {
    return a.BytesPerPixel == b.BytesPerPixel && a.Rmask == b.Rmask && a.Gmask == b.Gmask &&
           a.Bmask == b.Bmask && a.Amask == b.Amask;
}

// How one channel moves from the panel's pixel to the screen's: shifted down
// so that its top bits land where the screen keeps them, then cut to those.
struct ChannelMove {
    Uint32 shift;
    Uint32 mask;
};

struct PixelMove {
    ChannelMove red;
    ChannelMove green;
    ChannelMove blue;
};

bool channelMove(Uint8 from, Uint8 loss, Uint8 to, Uint32 mask, ChannelMove& move) {
    move = {static_cast<Uint32>(from + loss - to), mask};
    return from + loss >= to;
}

// False when some channel would have to move up, which no screen the game
// meets asks for.
bool pixelMove(const SDL_PixelFormat& from, const SDL_PixelFormat& to, PixelMove& move) {
    return channelMove(from.Rshift, to.Rloss, to.Rshift, to.Rmask, move.red) &&
           channelMove(from.Gshift, to.Gloss, to.Gshift, to.Gmask, move.green) &&
           channelMove(from.Bshift, to.Bloss, to.Bshift, to.Bmask, move.blue);
}

const Uint8* panelRow(const SDL_Surface* panel, const Landing& landing, int y) {
    return static_cast<const Uint8*>(panel->pixels) +
           (landing.panelY + y - landing.top) * panel->pitch + landing.panelX * 4;
}

Uint8* screenRow(SDL_Surface* screen, const Landing& landing, int y) {
    return static_cast<Uint8*>(screen->pixels) + y * screen->pitch +
           landing.left * screen->format->BytesPerPixel;
}

void copyRows(const SDL_Surface* panel, SDL_Surface* screen, const Landing& landing) {
    const size_t bytes = (landing.right - landing.left) * 4;
    for (int y = landing.top; y < landing.bottom; ++y) {
        std::memcpy(screenRow(screen, landing, y), panelRow(panel, landing, y), bytes);
    }
}

// Each channel keeps its top bits, as many as the screen has for it.
inline void narrowPixels(const Uint32* in, Uint16* out, int width, const PixelMove& move) {
    for (int x = 0; x < width; ++x) {
        const Uint32 pixel = in[x];
        out[x] = static_cast<Uint16>(((pixel >> move.red.shift) & move.red.mask) |
                                     ((pixel >> move.green.shift) & move.green.mask) |
                                     ((pixel >> move.blue.shift) & move.blue.mask));
    }
}

// The move of every frame: a panel of SDL's own 8-8-8 onto the frame's
// 5-6-5.
constexpr PixelMove panelToFrame = {{8, 0xF800}, {5, 0x07E0}, {3, 0x001F}};

bool isPanelToFrame(const PixelMove& move) {
    const auto same = [](const ChannelMove& a, const ChannelMove& b) {
        return a.shift == b.shift && a.mask == b.mask;
    };
    return same(move.red, panelToFrame.red) && same(move.green, panelToFrame.green) &&
           same(move.blue, panelToFrame.blue);
}

// Built for the processor's widest vectors too, which take twice the pixels
// a step. The frame's own move is built with its shifts known: vector units
// shift all lanes by one amount, and WebAssembly's only when the compiler
// can see it is one.
ALSO_FOR_WIDE_VECTORS void narrowRow(const Uint32* in, Uint16* out, int width, PixelMove move) {
    narrowPixels(in, out, width, move);
}

#ifdef __wasm_simd128__
// Eight pixels narrowed at once: the low halves of the pixels (green and
// blue) and their high halves (red, under the unused fourth byte) gathered
// into 16-bit lanes of their own, where each channel's top bits are cut out
// and moved to their place in the frame's pixel, as panelToFrame moves them.
v128_t narrowEight(v128_t low, v128_t high) {
    const v128_t greenBlue = wasm_i16x8_shuffle(low, high, 0, 2, 4, 6, 8, 10, 12, 14);
    const v128_t red = wasm_i16x8_shuffle(low, high, 1, 3, 5, 7, 9, 11, 13, 15);
    const auto lanes = [](Uint32 mask) { return wasm_i16x8_splat(static_cast<int16_t>(mask)); };
    return wasm_v128_or(
        wasm_v128_or(wasm_v128_and(wasm_i16x8_shl(red, 16 - panelToFrame.red.shift),
                                   lanes(panelToFrame.red.mask)),
                     wasm_v128_and(wasm_u16x8_shr(greenBlue, panelToFrame.green.shift),
                                   lanes(panelToFrame.green.mask))),
        wasm_v128_and(wasm_u16x8_shr(greenBlue, panelToFrame.blue.shift),
                      lanes(panelToFrame.blue.mask)));
}

void narrowRowToFrame(const Uint32* in, Uint16* out, int width) {
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        wasm_v128_store(out + x, narrowEight(wasm_v128_load(in + x), wasm_v128_load(in + x + 4)));
    }
    narrowPixels(in + x, out + x, width - x, panelToFrame);
}
#else
ALSO_FOR_WIDE_VECTORS void narrowRowToFrame(const Uint32* in, Uint16* out, int width) {
    narrowPixels(in, out, width, panelToFrame);
}
#endif

void narrowRows(const SDL_Surface* panel, SDL_Surface* screen, const Landing& landing,
                const PixelMove& move) {
    const int width = landing.right - landing.left;
    const bool toFrame = isPanelToFrame(move);
    for (int y = landing.top; y < landing.bottom; ++y) {
        const auto* in = reinterpret_cast<const Uint32*>(panelRow(panel, landing, y));
        auto* out = reinterpret_cast<Uint16*>(screenRow(screen, landing, y));
        if (toFrame) {
            narrowRowToFrame(in, out, width);
        } else {
            narrowRow(in, out, width, move);
        }
    }
}

}  // namespace

void blitPanel(SDL_Surface* panel, SDL_Surface* screen, int x, int y) {
    const SDL_Rect whole = {0, 0, static_cast<Uint16>(panel->w), static_cast<Uint16>(panel->h)};
    blitPanelPart(panel, whole, screen, x, y);
}

void blitPanelPart(SDL_Surface* panel, const SDL_Rect& part, SDL_Surface* screen, int x, int y) {
    const SDL_PixelFormat& to = *screen->format;
    PixelMove move{};
    const bool narrows = to.BytesPerPixel == 2 && to.palette == nullptr && to.Amask == 0 &&
                         pixelMove(*panel->format, to, move);
    const bool copies = sameMasks(*panel->format, to);
    if (!isPlainPanel(panel) || (screen->flags & SDL_HWSURFACE) != 0 || !(narrows || copies)) {
        SDL_Rect from = part;
        SDL_Rect at = {static_cast<Sint16>(x + part.x), static_cast<Sint16>(y + part.y), 0, 0};
        SDL_BlitSurface(panel, &from, screen, &at);
        return;
    }
    const Landing landing = landingOf(panel, part, screen, x, y);
    if (landing.left >= landing.right || landing.top >= landing.bottom) {
        return;
    }
    withPixels(screen, [&] {
        if (copies) {
            copyRows(panel, screen, landing);
        } else {
            narrowRows(panel, screen, landing, move);
        }
    });
}
