#include "render/frame_scaler.h"

#include <cstring>
#include <memory>

#include "render/surface_access.h"

namespace {

constexpr int frameSize = 640;
constexpr int allValuesSide = 256;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Uint32 pixelAt(const SDL_Surface& surface, int x, int y) {
    const int bytes = surface.format->BytesPerPixel;
    const auto* at = static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch + x * bytes;
    Uint32 value = 0;
    std::memcpy(&value, at, bytes);
    return value;
}

// Every 16-bit value once, converted by SDL's own blitter: the same one that
// carries a 16-bit window onto a display of another depth.
std::vector<Uint32> colorTable(const SDL_PixelFormat& target) {
    SurfacePtr all(SDL_CreateRGBSurface(SDL_SWSURFACE, allValuesSide, allValuesSide, 16,
                                        frameRedMask, frameGreenMask, frameBlueMask, 0));
    if (!all) {
        return {};
    }
    for (int y = 0; y < allValuesSide; ++y) {
        auto* row = reinterpret_cast<Uint16*>(static_cast<uint8_t*>(all->pixels) + y * all->pitch);
        for (int x = 0; x < allValuesSide; ++x) {
            row[x] = static_cast<Uint16>(y * allValuesSide + x);
        }
    }
    SDL_PixelFormat format = target;
    SurfacePtr converted(SDL_ConvertSurface(all.get(), &format, SDL_SWSURFACE));
    if (!converted) {
        return {};
    }
    std::vector<Uint32> colors(allValuesSide * allValuesSide);
    withPixels(converted.get(), [&] {
        for (std::size_t value = 0; value < colors.size(); ++value) {
            colors[value] = pixelAt(*converted, static_cast<int>(value % allValuesSide),
                                    static_cast<int>(value / allValuesSide));
        }
    });
    return colors;
}

// One frame row, each pixel `Scale` times over; Scale is a constant so that
// the compiler unrolls and widens the loop.
template <typename Pixel, int Scale>
void widenRow(const Uint16* from, Pixel* to, const Uint32* colors) {
    for (int x = 0; x < frameSize; ++x) {
        const auto color = static_cast<Pixel>(colors[from[x]]);
        for (int copy = 0; copy < Scale; ++copy) {
            to[x * Scale + copy] = color;
        }
    }
}

// Pixels of one or three bytes, which no display of today asks for.
void widenRowBytewise(const Uint16* from, uint8_t* to, const Uint32* colors, int scale, int bytes) {
    for (int x = 0; x < frameSize; ++x) {
        for (int copy = 0; copy < scale; ++copy) {
            std::memcpy(to + (x * scale + copy) * bytes, &colors[from[x]], bytes);
        }
    }
}

template <typename Pixel>
void widenRowAtScale(const Uint16* from, Pixel* to, const Uint32* colors, int scale) {
    switch (scale) {
        case 1:
            widenRow<Pixel, 1>(from, to, colors);
            return;
        case 2:
            widenRow<Pixel, 2>(from, to, colors);
            return;
        case 3:
            widenRow<Pixel, 3>(from, to, colors);
            return;
        default:
            widenRow<Pixel, 4>(from, to, colors);
            return;
    }
}

}  // namespace

FrameScaler::FrameScaler(const SDL_PixelFormat& target, int scale, int left, int top)
    : colors(colorTable(target)), factor(scale), left(left), top(top) {}

// Each frame row is widened once into the first of its target rows; the
// other rows of the square are copies of it.
void FrameScaler::show(const SDL_Surface& frame, SDL_Surface& target) const {
    const int bytes = target.format->BytesPerPixel;
    const std::size_t rowBytes = static_cast<std::size_t>(frameSize * factor * bytes);
    withPixels(&target, [&] {
        for (int y = 0; y < frameSize; ++y) {
            const auto* from = reinterpret_cast<const Uint16*>(
                static_cast<const uint8_t*>(frame.pixels) + y * frame.pitch);
            uint8_t* to = static_cast<uint8_t*>(target.pixels) + (top + y * factor) * target.pitch +
                          left * bytes;
            if (bytes == 4) {
                widenRowAtScale(from, reinterpret_cast<Uint32*>(to), colors.data(), factor);
            } else if (bytes == 2) {
                widenRowAtScale(from, reinterpret_cast<Uint16*>(to), colors.data(), factor);
            } else {
                widenRowBytewise(from, to, colors.data(), factor, bytes);
            }
            for (int copy = 1; copy < factor; ++copy) {
                std::memcpy(to + copy * target.pitch, to, rowBytes);
            }
        }
    });
}
