// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <sys/types.h>

#include <string>

#include "e2e/support/game_process.h"
#include "e2e/support/x_server.h"
#include "support/scratch_dir.h"

// A Wayland compositor for one test: Debian's weston with its desktop shell
// and Xwayland for X clients. Its one output is a window at the top-left of
// a private Xvfb screen, whose keyboard and pointer are the compositor's
// seat, so that windows are made active and decorated as on a desktop; the
// picture of that window is the output's. The compositor has a socket and a
// runtime directory of its own, and it and every process it started end
// with it.
class Compositor {
  public:
    Compositor(int width, int height);
    ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    // ":N", the display of its Xwayland.
    const std::string& xDisplay() const { return xwayland; }
    // What X clients of the compositor are started with: its Xwayland, and
    // no Wayland display of their own (SDL 2's Wayland driver does not start
    // under this compositor).
    GameProcess::Environment clientEnvironment() const;

    // The output as the compositor shows it.
    ScreenPicture outputPicture();
    // A click with the compositor's own pointer at a point of the output,
    // which is then put back in its bottom-right corner.
    void click(int x, int y);

    // What weston has logged so far.
    std::string log() const;

  private:
    void waitForTheDesktop();
    void parkThePointer();

    XServer::Area output;
    XServer host;
    ScratchDir runtime;
    pid_t group = -1;  // weston's, which its clients and Xwayland share
    std::string xwayland;
};
