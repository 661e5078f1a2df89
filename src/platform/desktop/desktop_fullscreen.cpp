// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop_fullscreen.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The X display the game runs on, if it runs on X.
bool onX11(SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return SDL_GetWMInfo(&info) > 0 && info.subsystem == SDL_SYSWM_X11 &&
           info.info.x11.display != nullptr;
}

bool supports(Display* display, Atom feature) {
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    if (supported == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM,
                           &type, &format, &count, &left, &data) != Success ||
        data == nullptr) {
        return false;
    }
    // Any client may set the property: it is a list of atoms only if the
    // server says so, and only then do its items come as longs.
    bool found = false;
    if (type == XA_ATOM && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long index = 0; index < count && !found; ++index) {
            found = atoms[index] == feature;
        }
    }
    XFree(data);
    return found;
}

}  // namespace

bool desktopTakesFullscreen() {
    SDL_SysWMinfo info;
    if (!onX11(info)) {
        return false;
    }
    info.info.x11.lock_func();
    Display* display = info.info.x11.display;
    const bool takes = supports(display, XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
    info.info.x11.unlock_func();
    return takes;
}

void askDesktopForFullscreen(bool on) {
    SDL_SysWMinfo info;
    if (!onX11(info) || info.info.x11.wmwindow == 0) {
        return;
    }
    info.info.x11.lock_func();
    Display* display = info.info.x11.display;
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = info.info.x11.wmwindow;
    request.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = on ? 1 : 0;  // add or remove the state
    request.xclient.data.l[1] =
        static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
    request.xclient.data.l[3] = 1;  // from an application
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
    info.info.x11.unlock_func();
}
