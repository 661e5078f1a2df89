#pragma once

#include <SDL.h>

#include <memory>
#include <ostream>

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A black 32-bit software surface; needs no SDL_Init.
SurfacePtr makeSurface(int width, int height);

struct Rgb {
    int red;
    int green;
    int blue;
};

bool operator==(const Rgb& a, const Rgb& b);
std::ostream& operator<<(std::ostream& out, const Rgb& color);

Uint32 pixelAt(const SDL_Surface* surface, int x, int y);
Rgb colorAt(const SDL_Surface* surface, int x, int y);
// Pixels that are not black.
int litPixels(const SDL_Surface* surface);
