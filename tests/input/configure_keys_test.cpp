// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The interactive re-binding, fed from SDL's event queue (no window needed),
// with its prompt on the console and in the window's title.

#include "input/configure_keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "input/key_bindings.h"
#include "support/working_dir.h"

namespace {

// Feeds configureKeys() a scripted queue of SDL events and checks what it binds, prints, saves and
// leaves unread. The fixture starts SDL without a display and loads the default bindings; the test
// then pushes its events, which needs SDL running, so the push helpers belong between SetUp and
// TearDown.
void pushKey(Uint8 type, SDLKey key) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

void pushEvent(Uint8 type) {
    SDL_Event event{};
    event.type = type;
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

class ConfigureKeys : public testing::Test {
  protected:
    void SetUp() override {
        // SDL_Init reads the driver from the environment, so this has to come first.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        forgetKeyConfig();
        // A lookup after forgetKeyConfig() loads the bindings, here the defaults, as the scratch
        // folder has no key file.
        keyFor(actionLeft);
    }
    void TearDown() override {
        SDL_Quit();
        forgetKeyConfig();
    }

    ScratchWorkingDir dir;
};

TEST_F(ConfigureKeys, LastPressOfABatchBindsAndClosingAbandonsWithoutSaving) {
    pushKey(SDL_KEYDOWN, SDLK_j);
    pushKey(SDL_KEYUP, SDLK_j);
    pushEvent(SDL_MOUSEMOTION);
    pushKey(SDL_KEYDOWN, SDLK_k);
    // k is the last press ahead of the close and wins over j; m comes too late to count.
    pushEvent(SDL_QUIT);
    pushKey(SDL_KEYDOWN, SDLK_m);

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    configureKeys();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Enter key for LEFT: \n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Never mind!");

    // Closing skips the save but does not undo LEFT in memory.
    EXPECT_EQ(keyMap["LEFT"], SDLK_k);
    EXPECT_EQ(keyMap["RIGHT"], SDLK_d);
    EXPECT_FALSE(dir.exists("keyconfig.txt"));
    char* title = nullptr;
    SDL_WM_GetCaption(&title, nullptr);
    EXPECT_STREQ(title, "chromawell \u2014 press a key for LEFT (1 of 7)");

    SDL_Event left{};
    ASSERT_EQ(SDL_PollEvent(&left), 1);
    EXPECT_EQ(left.key.keysym.sym, SDLK_m) << "events after the close request stay queued";
}

}  // namespace
