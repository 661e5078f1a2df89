// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "field/field.h"
#include "pieces/block.h"
#include "render/particles.h"
#include "score/score.h"
#include "support/particle_drain.h"
#include "support/surface.h"

namespace {

const Rgb black = {0, 0, 0};

// Stands in for the window: a 32-bit software surface needs no display.
class ScreenTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(particles.empty());
        field = getField(true);
        score = getScore(true);
    }
    void TearDown() override {
        drainParticles();
        getField(true);
        getScore(true);
    }

    Field* field = nullptr;
    Score* score = nullptr;
    SurfacePtr window = makeSurface(640, 640);
};

// Pixels of the window's w × h area at (x, y) that differ from the panel.
int differences(const SDL_Surface* window, int x, int y, const SDL_Surface* panel) {
    int differing = 0;
    for (int row = 0; row < panel->h; ++row) {
        for (int column = 0; column < panel->w; ++column) {
            differing += !(colorAt(window, x + column, y + row) == colorAt(panel, column, row));
        }
    }
    return differing;
}

TEST_F(ScreenTest, PanelsLandAtTheirPlacesInTheWindow) {
    field->grid[3][19] = new Block(3, 19, 2);
    field->currentQuad = field->makeQuad();
    field->currentQuad->moveTo(5, 8);
    score->addBonus(bonusRows, 4);
    struct Panel {
        const char* name;
        int x, y, width, height;
        void (*draw)(SDL_Surface* panel);
    };
    const Panel panels[] = {
        {"field", 0, 0, 320, 640, [](SDL_Surface* panel) { getField(false)->display(panel); }},
        {"preview", 340, 20, 96, 128,
         [](SDL_Surface* panel) { getField(false)->displayNext(panel); }},
        {"score", 352, 180, 192, 288, [](SDL_Surface* panel) { getScore(false)->display(panel); }},
    };
    ASSERT_TRUE(composeScreen(window.get()));
    for (const Panel& expected : panels) {
        SurfacePtr panel = makeSurface(expected.width, expected.height);
        expected.draw(panel.get());
        EXPECT_GT(litPixels(panel.get()), 0) << expected.name << " panel shows nothing";
        EXPECT_EQ(differences(window.get(), expected.x, expected.y, panel.get()), 0)
            << expected.name << " panel";
    }
}

// The bar's second ring is 19/20 of its first; the two requests of the frame
// are at most one step of the cycler apart.
TEST_F(ScreenTest, ChainBarGlowsBesideTheScoreOnlyDuringAChain) {
    ASSERT_TRUE(composeScreen(window.get()));
    for (int y = 180; y <= 467; ++y) {
        for (int x = 544; x <= 547; ++x) {
            ASSERT_EQ(colorAt(window.get(), x, y), black) << "at (" << x << ", " << y << ")";
        }
    }
    field->chainCount = 1;
    ASSERT_TRUE(composeScreen(window.get()));
    const Rgb bar = colorAt(window.get(), 544, 180);
    const Rgb border = colorAt(window.get(), 320, 0);
    EXPECT_LE(std::abs(bar.red + bar.green + bar.blue - border.red - border.green - border.blue),
              5);
    const Rgb inner = {bar.red - bar.red / 20, bar.green - bar.green / 20,
                       bar.blue - bar.blue / 20};
    for (int y = 180; y <= 467; ++y) {
        const bool end = y == 180 || y == 467;
        SCOPED_TRACE(testing::Message() << "y " << y);
        ASSERT_EQ(colorAt(window.get(), 544, y), bar);
        ASSERT_EQ(colorAt(window.get(), 545, y), end ? bar : inner);
        ASSERT_EQ(colorAt(window.get(), 546, y), end ? bar : inner);
        ASSERT_EQ(colorAt(window.get(), 547, y), bar);
        ASSERT_EQ(colorAt(window.get(), 548, y), black);
    }
}

// Flies like any spark, after noting its turn in the pass.
class RecordingSpark : public Particle {
  public:
    RecordingSpark(int id, std::vector<int>& turns) : Particle(100, 100, 0), id(id), turns(turns) {
        dx = 0;
        dy = 0;
    }
    bool fly(int width, int height) override {
        turns.push_back(id);
        return Particle::fly(width, height);  // may delete this spark
    }

  private:
    int id;
    std::vector<int>& turns;
};

// Three sparks, of which the one `leaving` is spent, pass through one frame.
void expectPassSurvivesSparkLeaving(int leaving, bool (*frame)(SDL_Surface* screen)) {
    SurfacePtr window = makeSurface(640, 640);
    std::vector<int> turns;
    std::vector<Particle*> sparks;
    for (int id = 0; id < 3; ++id) {
        sparks.push_back(new RecordingSpark(id, turns));
        particles.push_back(sparks.back());
    }
    sparks[leaving]->life = 0;  // spent: deletes itself at its next turn
    ASSERT_TRUE(frame(window.get()));
    EXPECT_EQ(turns, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(particles.size(), 2u);
    for (int id = 0; id < 3; ++id) {
        if (id != leaving) {
            EXPECT_EQ(sparks[id]->life, 99) << "spark " << id;
        }
    }
    drainParticles();
}

// Drawn or unseen, a frame gives every spark its turn.
TEST_F(ScreenTest, ParticlePassSurvivesASparkThatDeletesItself) {
    struct Pass {
        const char* frame;
        bool (*run)(SDL_Surface* screen);
    };
    const Pass passes[] = {
        {"a drawn frame", [](SDL_Surface* screen) { return composeScreen(screen); }},
        {"an unseen frame",
         [](SDL_Surface* screen) {
             passUnseenFrame(screen);
             return true;
         }},
    };
    for (const Pass& pass : passes) {
        for (int leaving = 0; leaving < 3; ++leaving) {
            SCOPED_TRACE(testing::Message() << "spark " << leaving << " leaves in " << pass.frame);
            expectPassSurvivesSparkLeaving(leaving, pass.run);
        }
    }
}

// What a check in a fresh process found wrong, one line each.
class Findings {
  public:
    void expect(bool held, const std::string& what) {
        if (!held) {
            text += what + "\n";
        }
    }
    void expectColor(const SDL_Surface* surface, int x, int y, const Rgb& wanted) {
        const Rgb found = colorAt(surface, x, y);
        std::ostringstream line;
        line << "at (" << x << ", " << y << ") " << found << " instead of " << wanted;
        expect(found == wanted, line.str());
    }

    std::string text;
};

[[noreturn]] void exitWithFindings(const std::string& findings) {
    std::fputs(findings.c_str(), stderr);
    std::exit(findings.empty() ? 0 : 1);
}

// The screen keeps what its first frame made for the rest of the run, so a
// check of the first frame runs in a fresh copy of this test program, where
// no frame has been drawn yet, and the copy reports what it found wrong.
void expectInFreshProcess(std::string (*check)()) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitWithFindings(check()), testing::ExitedWithCode(0), "");
}

std::string checkFirstFrame() {
    Findings findings;
    getScore(false)->addBonus(bonusRows, 4);  // 1200: one red block, two green
    SurfacePtr window = makeSurface(640, 640);
    findings.expect(composeScreen(window.get()), "not composed");
    for (int ring = 0; ring <= 20; ++ring) {
        const int value = 255 - 255 * ring / 20;
        findings.expectColor(window.get(), 320 + ring, 320, {value, 0, value});
    }
    findings.expectColor(window.get(), 320, 0, {255, 0, 255});
    findings.expectColor(window.get(), 320, 639, {255, 0, 255});
    findings.expectColor(window.get(), 330, 320, {128, 0, 128});
    findings.expectColor(window.get(), 340, 320, black);
    findings.expectColor(window.get(), 500, 100, black);
    findings.expectColor(window.get(), 600, 600, black);
    SurfacePtr scorePanel = makeSurface(192, 288);
    getScore(false)->display(scorePanel.get());
    findings.expectColor(scorePanel.get(), 16, 8 * 32 + 16, {225, 0, 0});
    findings.expect(differences(window.get(), 352, 180, scorePanel.get()) == 0,
                    "the score panel is not at (352, 180)");
    return findings.text;
}

TEST(ScreenFirstFrame, BorderIsMagentaAndTheScoreSitsAtItsPlace) {
    expectInFreshProcess(checkFirstFrame);
}

// Counts the panels asked for, and fails the one numbered `failingPanel`.
int panelsAskedFor = 0;
int failingPanel = -1;

SDL_Surface* makePanelFailingOne(int width, int height) {
    if (panelsAskedFor++ == failingPanel) {
        SDL_SetError("no room for %d x %d", width, height);
        return nullptr;
    }
    return SDL_CreateRGBSurface(0, width, height, 32, 0, 0, 0, 0);
}

// Every failure leaves nothing made, so the next frame asks for all three
// panels again, and the one after the failures are over is drawn and shown.
std::string checkFailedPanels() {
    Findings findings;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    findings.expect(SDL_Init(SDL_INIT_VIDEO) == 0, "no video");
    SDL_Surface* screen = SDL_SetVideoMode(640, 640, 32, SDL_SWSURFACE);
    findings.expect(screen != nullptr, "no window");
    const char* const lines[] = {
        "Unable to create the field panel: no room for 320 x 640\n",
        "Unable to create the preview panel: no room for 96 x 128\n",
        "Unable to create the score panel: no room for 192 x 288\n",
    };
    setPanelMaker(makePanelFailingOne);
    for (failingPanel = 0; failingPanel < 3; ++failingPanel) {
        panelsAskedFor = 0;
        testing::internal::CaptureStdout();
        const bool drawn = drawScreen(screen);
        const std::string output = testing::internal::GetCapturedStdout();
        findings.expect(!drawn, "drawn without panel " + std::to_string(failingPanel));
        findings.expect(output == lines[failingPanel], "printed: " + output);
        findings.expect(panelsAskedFor == failingPanel + 1, "asked on past a failure");
    }
    setPanelMaker(nullptr);
    testing::internal::CaptureStdout();
    findings.expect(drawScreen(screen), "not drawn once panels can be made");
    findings.expect(testing::internal::GetCapturedStdout().empty(), "printed on success");
    findings.expectColor(screen, 320, 0, {255, 0, 255});
    SDL_Quit();
    return findings.text;
}

TEST(ScreenFirstFrame, PanelThatCannotBeMadeIsReportedAndTheNextFrameTriesAgain) {
    expectInFreshProcess(checkFailedPanels);
}

}  // namespace
