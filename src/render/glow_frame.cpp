#include "render/glow_frame.h"

namespace {

constexpr int darkestRing = 20;

uint8_t dimmed(uint8_t channel, int ring) {
    return static_cast<uint8_t>(channel - channel * ring / darkestRing);
}

// SDL clips the rectangle it fills in place; a copy keeps the frame's own
// rectangle out of that.
void fill(SDL_Surface* surface, const SDL_Rect& rect, Uint32 pixel) {
    SDL_Rect clipped = rect;
    SDL_FillRect(surface, &clipped, pixel);
}

void shrinkByOneRing(SDL_Rect& rect) {
    if (rect.w > 1) {
        rect.x = static_cast<Sint16>(rect.x + 1);
        rect.w = static_cast<Uint16>(rect.w - 2);
    }
    if (rect.h > 1) {
        rect.y = static_cast<Sint16>(rect.y + 1);
        rect.h = static_cast<Uint16>(rect.h - 2);
    }
}

}  // namespace

// Each fill covers the inside of the one before, so only a one-pixel ring of
// it stays in sight.
void drawGlowFrame(SDL_Surface* surface, SDL_Rect& rect, const GlowColor& color) {
    for (int ring = 0; ring <= darkestRing; ++ring) {
        fill(surface, rect,
             SDL_MapRGB(surface->format, dimmed(color[0], ring), dimmed(color[1], ring),
                        dimmed(color[2], ring)));
        shrinkByOneRing(rect);
    }
    fill(surface, rect, 0);
}
