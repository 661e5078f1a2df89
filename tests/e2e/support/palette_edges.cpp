// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/palette_edges.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <unordered_map>
#include <utility>

namespace {

// The colours of four screen pixels summed, a mix of two colours counting
// each twice: the mix times four, in whole numbers.
struct Quarters {
    int red = 0, green = 0, blue = 0;

    void add(const Rgb& color) {
        red += color.red;
        green += color.green;
        blue += color.blue;
    }
    double distanceTo(const Rgb& color) const {
        const int redOff = red - 4 * color.red;
        const int greenOff = green - 4 * color.green;
        const int blueOff = blue - 4 * color.blue;
        return std::sqrt(redOff * redOff + greenOff * greenOff + blueOff * blueOff) / 4;
    }
};

// How far the nearest of the colours lies from a mix, each mix worked out
// once: a game shows few colours, and their mixes come again and again.
class NearestDistances {
  public:
    explicit NearestDistances(std::vector<Rgb> colors) : colors(std::move(colors)) {}

    double of(const Quarters& mix) const {
        const int key = mix.red << 20 | mix.green << 10 | mix.blue;
        const auto known = distances.find(key);
        if (known != distances.end()) {
            return known->second;
        }
        double nearest = 1e9;
        for (const Rgb& color : colors) {
            nearest = std::min(nearest, mix.distanceTo(color));
        }
        return distances[key] = nearest;
    }

  private:
    std::vector<Rgb> colors;
    mutable std::unordered_map<int, double> distances;
};

// The screen pixels inside one frame pixel that a screen pixel mixes, on one
// axis: itself, or where it straddles two frame pixels its two neighbours.
struct Sources {
    int first, second;
};
Sources sourcesOf(int screen) {
    return screen % 3 == 1 ? Sources{screen - 1, screen + 1} : Sources{screen, screen};
}

// The colours of the entries the picture shows: the game's palette holds
// them, where the colormap may hold others that the game never uses.
std::vector<Rgb> shownColors(const ScreenPicture& picture, const std::vector<Rgb>& colors) {
    std::vector<bool> shown(colors.size());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const uint32_t entry = picture.raw(x, y);
            if (entry < shown.size()) {
                shown[entry] = true;
            }
        }
    }
    std::vector<Rgb> found;
    for (std::size_t entry = 0; entry < colors.size(); ++entry) {
        if (shown[entry]) {
            found.push_back(colors[entry]);
        }
    }
    return found;
}

std::string offText(int x, int y, const Rgb& shown, const Quarters& mix) {
    std::ostringstream text;
    text << "screen pixel (" << x << ", " << y << ") shows (" << int{shown.red} << ", "
         << int{shown.green} << ", " << int{shown.blue} << ") for the mix (" << mix.red / 4.0
         << ", " << mix.green / 4.0 << ", " << mix.blue / 4.0 << ")";
    return text.str();
}

}  // namespace

EdgeMixes edgeMixesOf(const ScreenPicture& frame, const std::vector<Rgb>& colors, double slack) {
    EdgeMixes edges;
    const auto colorAt = [&](int x, int y) {
        const uint32_t entry = frame.raw(x, y);
        return entry < colors.size() ? colors[entry] : Rgb{};
    };
    const NearestDistances nearest(shownColors(frame, colors));
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (x % 3 != 1 && y % 3 != 1) {
                continue;
            }
            const Sources across = sourcesOf(x);
            const Sources down = sourcesOf(y);
            Quarters mix;
            for (const int column : {across.first, across.second}) {
                for (const int row : {down.first, down.second}) {
                    mix.add(colorAt(column, row));
                }
            }
            const Rgb first = colorAt(across.first, down.first);
            edges.mixed += mix.distanceTo(first) > 0;
            const Rgb shown = colorAt(x, y);
            const double off = mix.distanceTo(shown);
            if (off > slack && off > nearest.of(mix) + slack && edges.firstOff.empty()) {
                edges.firstOff = offText(x, y, shown, mix);
            }
        }
    }
    return edges;
}

bool showsAColor(const ScreenPicture& picture, const std::vector<Rgb>& colors) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const uint32_t entry = picture.raw(x, y);
            if (entry < colors.size() && !(colors[entry] == Rgb{})) {
                return true;
            }
        }
    }
    return false;
}
