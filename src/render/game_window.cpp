// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/game_window.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/desktop_fullscreen.h"
#include "platform/display_side.h"
#include "render/frame_scaler.h"
#include "render/surface_ptr.h"

namespace {

// The window may take this share of the display, in tenths.
constexpr int fittingTenths = 9;

struct Choice {
    int side = frameSide;
    bool fullscreen = false;
    bool wholeScales = false;
} choice;

struct Window {
    int side = frameSide;  // in a window
    bool fullscreen = false;
    bool fullscreenByDesktop = false;  // the window manager made it so
    int displayWidth = 0;              // the desktop's size, 0 if unknown
    int displayHeight = 0;
    bool toggleAsked = false;
    // Where frames are composed when they are shown scaled, kept for the run.
    SurfacePtr frame;
    std::optional<FrameScaler> scaler;  // while frames are shown scaled
} window;

// Before any mode is set, SDL tells the desktop's own size.
void noteDisplaySize() {
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (info != nullptr && info->current_w > 0 && info->current_h > 0) {
        window.displayWidth = info->current_w;
        window.displayHeight = info->current_h;
    }
}

bool makeScaledFrame() {
    if (!window.frame) {
        window.frame.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, frameSide, frameSide, frameDepth,
                                                frameRedMask, frameGreenMask, frameBlueMask, 0));
    }
    return window.frame != nullptr;
}

// Frames shown scaled onto the window surface at (left, top).
bool scaleOnto(SDL_Surface* screen, int side, int left, int top) {
    if (!makeScaledFrame()) {
        return false;
    }
    window.scaler.emplace(*screen->format, side, left, top);
    return window.scaler->usable();
}

bool holdsFrameFormat(const SDL_PixelFormat& format) {
    return format.BitsPerPixel == frameDepth && format.Rmask == frameRedMask &&
           format.Gmask == frameGreenMask && format.Bmask == frameBlueMask;
}

// The plain window is the mode the game has always set; a scaled one takes
// the display's own depth, so that SDL converts nothing when it is shown. A
// display that has no 16-bit windows (a web page's canvas holds 32 bits) is
// shown the frame through the scaler, at scale 1.
SDL_Surface* setWindowMode() {
    window.scaler.reset();
    if (window.side == frameSide) {
        SDL_Surface* screen =
            SDL_SetVideoMode(frameSide, frameSide, frameDepth, SDL_HWSURFACE | SDL_DOUBLEBUF);
        if (screen != nullptr && !holdsFrameFormat(*screen->format) &&
            !scaleOnto(screen, frameSide, 0, 0)) {
            return nullptr;
        }
        return screen;
    }
    SDL_Surface* screen = SDL_SetVideoMode(window.side, window.side, 0, SDL_SWSURFACE);
    if (screen != nullptr && !scaleOnto(screen, window.side, 0, 0)) {
        return nullptr;
    }
    return screen;
}

bool openWindowed() {
    if (window.fullscreen && window.fullscreenByDesktop) {
        askDesktopForFullscreen(false);
    }
    // The SDL 2 compatibility layer keeps the pointer caught in the window
    // and hidden after full screen unless let go before and after.
    SDL_WM_GrabInput(SDL_GRAB_OFF);
    SDL_ShowCursor(SDL_ENABLE);
    SDL_Surface* screen = setWindowMode();
    if (screen == nullptr) {
        std::printf("Unable to set video: %s\n", SDL_GetError());
        return false;
    }
    window.fullscreen = false;
    SDL_WM_GrabInput(SDL_GRAB_OFF);
    SDL_ShowCursor(SDL_ENABLE);
    return true;
}

// The frame as large as the display's shorter side, centred on black.
bool enterFullscreen() {
    const int side = fullScreenSide(window.displayWidth, window.displayHeight, choice.wholeScales);
    if (side == 0) {
        SDL_SetError("the display's size is unknown or below 640 x 640");
        return false;
    }
    // Where a window manager takes windows to full screen, it is asked to:
    // SDL's own full screen would lie unmanaged beneath a compositor's panels.
    window.fullscreenByDesktop = desktopTakesFullscreen();
    SDL_Surface* screen = SDL_SetVideoMode(
        window.displayWidth, window.displayHeight, 0,
        SDL_SWSURFACE | (window.fullscreenByDesktop ? SDL_NOFRAME : SDL_FULLSCREEN));
    if (screen == nullptr) {
        return false;
    }
    if (window.fullscreenByDesktop) {
        askDesktopForFullscreen(true);
    }
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    if (!scaleOnto(screen, side, (screen->w - side) / 2, (screen->h - side) / 2)) {
        return false;
    }
    window.fullscreen = true;
    SDL_ShowCursor(SDL_DISABLE);
    return true;
}

// A refusal leaves the game where it was: in its window.
bool goFullscreen() {
    if (enterFullscreen()) {
        return true;
    }
    std::printf("Unable to go full screen: %s\n", SDL_GetError());
    return openWindowed();
}

// The side the display asks for, within what the scaler shows; 0 where it
// asks nothing.
int askedSide() {
    const int asked = sideAskedByDisplay();
    return asked == 0 ? 0 : std::clamp(asked, shortestScaledSide, longestScaledSide);
}

// A display that fits the game into a room of its own (a page) has the
// window follow that room between two frames: the frame, kept, is shown
// whole at the new side by the next frame's showing.
bool followDisplaysSide() {
    const int asked = askedSide();
    if (asked == 0 || asked == window.side || window.fullscreen) {
        return true;
    }
    window.side = asked;
    return openWindowed();
}

}  // namespace

void chooseWindow(int side, bool fullscreen, bool wholeScales) {
    choice = {side, fullscreen, wholeScales};
}

int sideToFit(int displayWidth, int displayHeight, bool wholeScales) {
    const int room = std::min(displayWidth, displayHeight) * fittingTenths / 10;
    if (room / frameSide >= 2 || wholeScales) {
        return std::max(room / frameSide, 1) * frameSide;
    }
    return std::max(room, frameSide);
}

int fullScreenSide(int displayWidth, int displayHeight, bool wholeScales) {
    const int side = std::min({displayWidth, displayHeight, longestScaledSide});
    if (side < frameSide) {
        return 0;
    }
    return wholeScales ? side - side % frameSide : side;
}

SDL_Surface* openGameWindow() {
    if (SDL_GetVideoSurface() != nullptr) {
        return gameFrame();
    }
    noteDisplaySize();
    window.side = choice.side != autoSide
                      ? choice.side
                      : sideToFit(window.displayWidth, window.displayHeight, choice.wholeScales);
    if (askedSide() != 0) {
        window.side = askedSide();
    }
    const bool opened = choice.fullscreen ? goFullscreen() : openWindowed();
    return opened ? gameFrame() : nullptr;
}

SDL_Surface* gameFrame() {
    return window.scaler ? window.frame.get() : SDL_GetVideoSurface();
}

bool frameIsKept(const SDL_Surface* frame) {
    return window.scaler && frame == window.frame.get();
}

void showFrame(SDL_Surface* frame) {
    SDL_Surface* screen = SDL_GetVideoSurface();
    if (!frameIsKept(frame) || screen == nullptr) {
        SDL_Flip(frame);
        return;
    }
    std::vector<SDL_Rect> changed = window.scaler->show(*frame, *screen);
    SDL_UpdateRects(screen, static_cast<int>(changed.size()), changed.data());
}

void askForFullscreenToggle() {
    window.toggleAsked = true;
}

bool applyWindowRequests() {
    if (!window.toggleAsked) {
        return followDisplaysSide();
    }
    window.toggleAsked = false;
    return window.fullscreen ? openWindowed() : goFullscreen();
}

bool isFullscreen() {
    return window.fullscreen;
}
