// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

// Tables of the colour of every 16-bit 5-6-5 value on a target format, as
// the scaler holds SDL's: SDL's own, or made the ways SDL libraries widen a
// channel to its byte.

// SDL's own conversion of every value.
std::vector<Uint32> sdlColors(const SDL_PixelFormat& target);

// How a channel of n bits becomes a byte: its bits and zeros below them,
// its bits and its top bits again below them, or its share of the whole
// rounded down (c × 255 / (2^n − 1)).
enum class ChannelWiden { zeros, repeated, rounded };

// Every value widened so on a target of byte channels, the fourth byte
// `rest` throughout.
std::vector<Uint32> widenedColors(const SDL_PixelFormat& target, ChannelWiden how, Uint32 rest);

// Every 16-bit value once, in order.
std::vector<Uint16> everyValue();
