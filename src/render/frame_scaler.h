#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

// The 16-bit 5-6-5 format the game composes its 640 × 640 frame in, as the
// window of the plain game holds it.
constexpr Uint32 frameRedMask = 0xF800;
constexpr Uint32 frameGreenMask = 0x07E0;
constexpr Uint32 frameBlueMask = 0x001F;

// Shows the 16-bit frame on a surface of any depth, every frame pixel an
// N × N square of one colour: the colour SDL itself gives that 16-bit value
// on the surface's format, so that a scaled window shows exactly what the
// 16-bit window shows, pixel for pixel, on whichever SDL library runs the
// game. SDL is asked once, for all 65536 values; each frame is then a table
// look-up a pixel and copies of whole rows. Game thread only.
class FrameScaler {
  public:
    // For frames shown at `scale` with their top-left corner at (left, top)
    // of surfaces of the target's format. An empty table if SDL cannot
    // convert to that format.
    FrameScaler(const SDL_PixelFormat& target, int scale, int left, int top);

    bool usable() const { return !colors.empty(); }
    int scale() const { return factor; }

    // Writes the 640 × 640 frame onto the target surface, which must hold
    // the scaled frame at its place whole.
    void show(const SDL_Surface& frame, SDL_Surface& target) const;

  private:
    std::vector<Uint32> colors;  // the target's pixel value for each 16-bit value
    int factor;
    int left;
    int top;
};
