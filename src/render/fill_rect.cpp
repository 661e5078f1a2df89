#include "render/fill_rect.h"

#include <algorithm>

namespace {

struct Area {
    int left;
    int top;
    int right;
    int bottom;
};

Area clippedArea(const SDL_Surface* surface, const SDL_Rect* rect) {
    const SDL_Rect& clip = surface->clip_rect;
    Area area = {clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
    if (rect != nullptr) {
        area.left = std::max(area.left, static_cast<int>(rect->x));
        area.top = std::max(area.top, static_cast<int>(rect->y));
        area.right = std::min(area.right, rect->x + rect->w);
        area.bottom = std::min(area.bottom, rect->y + rect->h);
    }
    return area;
}

template <typename PixelType>
void fillRows(SDL_Surface* surface, const Area& area, Uint32 pixel) {
    for (int y = area.top; y < area.bottom; ++y) {
        auto* row =
            reinterpret_cast<PixelType*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        std::fill(row + area.left, row + area.right, static_cast<PixelType>(pixel));
    }
}

}  // namespace

void fillRect(SDL_Surface* surface, const SDL_Rect* rect, Uint32 pixel) {
    const int bytes = surface->format->BytesPerPixel;
    if ((surface->flags & SDL_HWSURFACE) != 0 || (bytes != 2 && bytes != 4)) {
        SDL_Rect copy = rect != nullptr ? *rect : surface->clip_rect;
        SDL_FillRect(surface, &copy, pixel);
        return;
    }
    const Area area = clippedArea(surface, rect);
    if (area.left >= area.right || area.top >= area.bottom) {
        return;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) < 0) {
        return;
    }
    if (bytes == 4) {
        fillRows<Uint32>(surface, area, pixel);
    } else {
        fillRows<Uint16>(surface, area, pixel);
    }
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
}
