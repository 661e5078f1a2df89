// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the game's icons: four blocks of four colours in a square, as the
// game draws a piece's blocks, at every size of the desktop's icon theme and
// as a scalable picture, and the web page's icons: whole squares, and
// maskable ones that a platform may cut to a circle or a rounded square.
// Usage: chromawell_icons <hicolor directory> <page icons directory>.

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "pieces/block.h"
#include "pieces/grid.h"
#include "png_file.h"

namespace {

constexpr int cellsAcross = 2;
constexpr int drawnSize = cellsAcross * cellSize;
// Red and green above, blue and yellow below: colour indexes by cell.
constexpr uint8_t iconColors[cellsAcross][cellsAcross] = {{0, 1}, {2, 3}};
constexpr int pngSizes[] = {16, 32, 48, 64, 128, 256};
// The sizes installed pages are asked for: a phone's home screen and a
// splash screen.
constexpr int pageSizes[] = {192, 512};
// Samples per pixel side when the drawing is scaled.
constexpr int samples = 8;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The four blocks on black, as the well shows them.
Surface drawBlocks() {
    Surface surface(SDL_CreateRGBSurface(0, drawnSize, drawnSize, 32, 0xFF0000, 0xFF00, 0xFF, 0),
                    SDL_FreeSurface);
    for (int row = 0; row < cellsAcross; ++row) {
        for (int column = 0; column < cellsAcross; ++column) {
            Block(column, row, iconColors[row][column]).draw(surface.get());
        }
    }
    return surface;
}

Uint32 pixelAt(const SDL_Surface& surface, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch;
    return reinterpret_cast<const Uint32*>(row)[x];
}

// Each pixel of the icon is the mean of the drawing over its square, so
// that the bevel stays crisp at twice and four times the drawing's size
// and blends evenly below it.
RgbaPicture scaled(const SDL_Surface& drawing, int size) {
    RgbaPicture picture(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int sums[3] = {0, 0, 0};
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const int drawnX = (x * samples + sx) * drawnSize / (size * samples);
                    const int drawnY = (y * samples + sy) * drawnSize / (size * samples);
                    const Uint32 pixel = pixelAt(drawing, drawnX, drawnY);
                    sums[0] += (pixel >> 16) & 0xFF;
                    sums[1] += (pixel >> 8) & 0xFF;
                    sums[2] += pixel & 0xFF;
                }
            }
            uint8_t* out = &picture.pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            for (int channel = 0; channel < 3; ++channel) {
                out[channel] = static_cast<uint8_t>(sums[channel] / (samples * samples));
            }
            out[3] = 0xFF;
        }
    }
    return picture;
}

// A maskable icon: the blocks in the middle half, on black to its edges.
// A platform keeps at least the circle of 80 % of the side around the
// middle, and the blocks' corners lie well inside it.
RgbaPicture maskable(const SDL_Surface& drawing, int size) {
    const int artSize = size / 2;
    const int margin = (size - artSize) / 2;
    const RgbaPicture art = scaled(drawing, artSize);
    RgbaPicture picture(size, size);
    for (std::size_t at = 3; at < picture.pixels.size(); at += 4) {
        picture.pixels[at] = 0xFF;
    }
    for (int y = 0; y < artSize; ++y) {
        const auto from = art.pixels.begin() + static_cast<std::ptrdiff_t>(y) * artSize * 4;
        const auto to = static_cast<std::ptrdiff_t>((y + margin) * size + margin) * 4;
        std::copy(from, from + artSize * 4, picture.pixels.begin() + to);
    }
    return picture;
}

std::string hex(int red, int green, int blue) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", red, green, blue);
    return text;
}

// The same blocks as nested squares, ring by ring in the levels the drawing
// shows along its diagonal: black outside, the 2 × 2 middle brightest.
std::string scalableIcon(const SDL_Surface& drawing) {
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 64 64\" "
        "width=\"64\" height=\"64\" shape-rendering=\"crispEdges\">\n"
        "  <rect width=\"64\" height=\"64\" fill=\"#000000\"/>\n";
    for (int row = 0; row < cellsAcross; ++row) {
        for (int column = 0; column < cellsAcross; ++column) {
            for (int ring = 1; ring < cellSize / 2; ++ring) {
                const int x = column * cellSize + ring;
                const int y = row * cellSize + ring;
                const Uint32 pixel = pixelAt(drawing, x, y);
                const int side = cellSize - 2 * ring;
                svg += "  <rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                       "\" width=\"" + std::to_string(side) + "\" height=\"" +
                       std::to_string(side) + "\" fill=\"" +
                       hex((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF) + "\"/>\n";
            }
        }
    }
    return svg + "</svg>\n";
}

bool writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out);
}

// The page's icons, named by size and kind as its manifest names them.
bool writePageIcons(const SDL_Surface& drawing, const std::filesystem::path& directory) {
    std::filesystem::create_directories(directory);
    for (int size : pageSizes) {
        const std::string sizeName = std::to_string(size);
        if (!writePng(directory / ("icon-" + sizeName + ".png"), scaled(drawing, size)) ||
            !writePng(directory / ("maskable-" + sizeName + ".png"), maskable(drawing, size))) {
            std::fprintf(stderr, "cannot write the page's %s icons\n", sizeName.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr,
                     "Usage: chromawell_icons <hicolor directory> <page icons directory>\n");
        return 2;
    }
    const std::filesystem::path hicolor = argv[1];
    const Surface drawing = drawBlocks();
    if (!writePageIcons(*drawing, argv[2])) {
        return 1;
    }
    for (int size : pngSizes) {
        const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
        const auto directory = hicolor / sizeName / "apps";
        std::filesystem::create_directories(directory);
        if (!writePng(directory / "chromawell.png", scaled(*drawing, size))) {
            std::fprintf(stderr, "cannot write the %s icon\n", sizeName.c_str());
            return 1;
        }
    }
    const auto scalable = hicolor / "scalable" / "apps";
    std::filesystem::create_directories(scalable);
    if (!writeText(scalable / "chromawell.svg", scalableIcon(*drawing))) {
        std::fprintf(stderr, "cannot write the scalable icon\n");
        return 1;
    }
    return 0;
}
