// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/window_title.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the title's wording as a plain string, then its way to the window. The table asks
// titleFor directly, with no SDL running; the later test starts SDL's video and reads the title
// back through caption(). The steps of that later test build on one another, so their order
// matters.
TEST(WindowTitle, SaysThePointsThePauseTheSilenceAndTheRebindingsPromptJoinedByDashes) {
    struct Case {
        int32_t banked;
        bool paused;
        bool muted;
        const char* prompt;
        const char* title;
    };
    // Points appear only above zero: 0 and -20 both give the bare name. The parts keep one order:
    // points, paused, muted, prompt.
    const Case cases[] = {
        {0, false, false, "", "chromawell"},
        {-20, false, false, "", "chromawell"},
        {1240, false, false, "", "chromawell \u2014 1240 points"},
        {0, true, false, "", "chromawell \u2014 paused"},
        {0, false, true, "", "chromawell \u2014 muted"},
        {40, true, true, "", "chromawell \u2014 40 points \u2014 paused \u2014 muted"},
        {0, false, false, "press a key for LEFT (1 of 7)",
         "chromawell \u2014 press a key for LEFT (1 of 7)"},
        {300, true, false, "press a key for PAUSE (7 of 7)",
         "chromawell \u2014 300 points \u2014 paused \u2014 press a key for PAUSE (7 of 7)"},
    };
    for (const Case& wanted : cases) {
        EXPECT_EQ(titleFor(wanted.banked, wanted.paused, wanted.muted, wanted.prompt),
                  wanted.title);
    }
}

// The title the window really has, as SDL keeps it.
std::string caption() {
    char* title = nullptr;
    SDL_WM_GetCaption(&title, nullptr);
    // A std::string must not be built from a null pointer, so a missing title becomes an empty
    // string.
    return title != nullptr ? title : "";
}

TEST(WindowTitle, IsSetOnlyWhenItChanges) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    showPlayInTitle(0, false, false);
    EXPECT_EQ(caption(), "chromawell");
    showRebindingInTitle("DOWN", 4, 7);
    EXPECT_EQ(caption(), "chromawell \u2014 press a key for DOWN (4 of 7)");
    showPlayInTitle(80, false, false);
    EXPECT_EQ(caption(), "chromawell \u2014 80 points");
    // Set behind the game's back, the title stays until the game has
    // something new to say.
    SDL_WM_SetCaption("elsewhere", nullptr);
    // The same 80 points as in the last call: setting the title regardless would wipe out
    // "elsewhere".
    showPlayInTitle(80, false, false);
    EXPECT_EQ(caption(), "elsewhere");
    showPlayInTitle(80, true, false);
    EXPECT_EQ(caption(), "chromawell \u2014 80 points \u2014 paused");
    SDL_Quit();
}

}  // namespace
