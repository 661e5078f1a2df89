// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A pad playing as the keys bound to its actions, through the world the
// game's event loop asks: SDL's joystick events in, key presses, releases
// and held keys out.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "input/key_bindings.h"
#include "input/pad_world.h"

namespace {

// The live world's part in a test: the events it is given, in turn, and a
// keyboard with the keys the test holds.
class QueuedOutside final : public Outside {
  public:
    uint32_t seed() override { return 1; }
    bool pollEvent(SDL_Event& event) override {
        if (events.empty()) {
            return false;
        }
        event = events.front();
        events.pop_front();
        return true;
    }
    const Uint8* keyState() override { return keyboard.data(); }
    uint32_t ticks() override { return 0; }
    void delay(uint32_t) override {}
    bool soundRunning(bool streamRuns) override { return streamRuns; }
    void frameDone() override {}
    Standing standing() const override { return Standing::playing; }

    std::deque<SDL_Event> events;
    std::array<Uint8, SDLK_LAST> keyboard{};
};

SDL_Event cleared(Uint8 type) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = type;
    return event;
}

SDL_Event button(int index, bool down) {
    SDL_Event event = cleared(down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP);
    event.jbutton.button = static_cast<Uint8>(index);
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

SDL_Event hat(Uint8 position, Uint8 index = 0) {
    SDL_Event event = cleared(SDL_JOYHATMOTION);
    event.jhat.hat = index;
    event.jhat.value = position;
    return event;
}

SDL_Event axis(int index, Sint16 value) {
    SDL_Event event = cleared(SDL_JOYAXISMOTION);
    event.jaxis.axis = static_cast<Uint8>(index);
    event.jaxis.value = value;
    return event;
}

SDL_Event keyDown(SDLKey key) {
    SDL_Event event = cleared(SDL_KEYDOWN);
    event.key.keysym.sym = key;
    return event;
}

// "+a" a press of key a, "-a" its release, "key 13" a key without a
// letter, "quit" the close button, "other" anything else.
std::string describe(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        const int key = event.key.keysym.sym;
        const std::string name = key == SDLK_SPACE ? "space"
                                 : (key >= 'a' && key <= 'z')
                                     ? std::string(1, static_cast<char>(key))
                                     : "key " + std::to_string(key);
        return (event.type == SDL_KEYDOWN ? "+" : "-") + name;
    }
    return event.type == SDL_QUIT ? "quit" : "other";
}

std::vector<std::string> pollAll(Outside& world) {
    std::vector<std::string> seen;
    SDL_Event event;
    while (world.pollEvent(event)) {
        seen.push_back(describe(event));
    }
    return seen;
}

std::string heldLetters(const Uint8* state) {
    std::string held;
    for (int key = 'a'; key <= 'z'; ++key) {
        if (state[key] != 0) {
            held += static_cast<char>(key);
        }
    }
    return state[SDLK_SPACE] != 0 ? held + " " : held;
}

const std::array<SDLKey, actionCount> defaultKeys = {SDLK_a, SDLK_d, SDLK_w,    SDLK_s,
                                                     SDLK_l, SDLK_p, SDLK_SPACE};

class PadAsKeys : public testing::Test {
  protected:
    void SetUp() override { bindKeysWithoutFile(defaultKeys); }
    void TearDown() override { forgetKeyConfig(); }

    QueuedOutside live;
    PadWorld world{live};
};

struct PadCase {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> keys;  // what the game polls
    std::string held;               // the letters held after them
};

void PrintTo(const PadCase& padCase, std::ostream* out) {
    *out << padCase.name;
}

class PadLayout : public PadAsKeys, public testing::WithParamInterface<PadCase> {};

TEST_P(PadLayout, PressesTheKeysBoundToItsActions) {
    for (const SDL_Event& event : GetParam().events) {
        live.events.push_back(event);
    }
    EXPECT_EQ(pollAll(world), GetParam().keys);
    EXPECT_EQ(heldLetters(world.keyState()), GetParam().held);
}

constexpr Sint16 fullLeft = -32768;
constexpr Sint16 fullRight = 32767;

INSTANTIATE_TEST_SUITE_P(
    Cases, PadLayout,
    testing::Values(
        PadCase{"SouthTurnsCounterClockwise", {button(0, true)}, {"+l"}, "l"},
        PadCase{"EastTurnsClockwise", {button(1, true), button(1, false)}, {"+p", "-p"}, ""},
        PadCase{"LeftShoulderTurnsCounterClockwise", {button(4, true)}, {"+l"}, "l"},
        PadCase{"RightShoulderTurnsClockwise", {button(5, true)}, {"+p"}, "p"},
        PadCase{"StartPauses", {button(7, true), button(7, false)}, {"+space", "-space"}, ""},
        PadCase{"UpperFaceButtonsAndBackDoNothing",
                {button(2, true), button(3, true), button(6, true), button(8, true)},
                {},
                ""},
        PadCase{"ButtonAndShoulderOfOneTurnPressItsKeyOnce",
                {button(0, true), button(4, true), button(0, false), button(4, false)},
                {"+l", "-l"},
                ""},
        PadCase{"HatLeftMovesLeftWhileHeld", {hat(SDL_HAT_LEFT)}, {"+a"}, "a"},
        PadCase{"HatRightThenCentredLetsGo",
                {hat(SDL_HAT_RIGHT), hat(SDL_HAT_CENTERED)},
                {"+d", "-d"},
                ""},
        PadCase{"HatUpHardDrops", {hat(SDL_HAT_UP)}, {"+w"}, "w"},
        PadCase{"HatDownSoftDrops", {hat(SDL_HAT_DOWN)}, {"+s"}, "s"},
        PadCase{"HatCornerHoldsBoth", {hat(SDL_HAT_LEFTDOWN)}, {"+a", "+s"}, "as"},
        PadCase{"HatRollingOverLetsGoOfTheOld",
                {hat(SDL_HAT_LEFT), hat(SDL_HAT_RIGHT)},
                {"+a", "-a", "+d"},
                "d"},
        PadCase{"ASecondHatIsNotLookedAt", {hat(SDL_HAT_LEFT, 1)}, {}, ""},
        PadCase{"StickLeftMoves", {axis(0, fullLeft)}, {"+a"}, "a"},
        PadCase{"StickRightMoves", {axis(0, 20000)}, {"+d"}, "d"},
        PadCase{"StickDownSoftDrops", {axis(1, fullRight)}, {"+s"}, "s"},
        PadCase{"StickUpHardDrops", {axis(1, fullLeft)}, {"+w"}, "w"},
        PadCase{"StickAtTheDeadZonesEdgeMoves", {axis(0, -16000)}, {"+a"}, "a"},
        PadCase{"StickInsideTheDeadZoneRests",
                {axis(0, -15999), axis(0, 15999), axis(1, 15000), axis(1, -12000)},
                {},
                ""},
        PadCase{"StickBackInsideTheDeadZoneLetsGo",
                {axis(0, fullRight), axis(0, 9000)},
                {"+d", "-d"},
                ""},
        PadCase{"StickSweptAcrossLetsGoOfTheOldSide",
                {axis(0, fullLeft), axis(0, fullRight)},
                {"+a", "-a", "+d"},
                "d"},
        PadCase{"OtherAxesDoNothing", {axis(2, fullRight), axis(3, fullLeft)}, {}, ""},
        PadCase{"HatAndStickTogetherHoldUntilBothLetGo",
                {hat(SDL_HAT_LEFT), axis(0, fullLeft), hat(SDL_HAT_CENTERED)},
                {"+a"},
                "a"},
        PadCase{"KeyboardEventsPassAsTheyCame",
                {keyDown(SDLK_ESCAPE), button(0, true), cleared(SDL_QUIT)},
                {"+key 27", "+l", "quit"},
                "l"}),
    [](const testing::TestParamInfo<PadCase>& info) { return info.param.name; });

TEST_F(PadAsKeys, AKeyHeldOnKeyboardAndPadStaysHeldUntilBothLetGo) {
    live.keyboard[SDLK_a] = 1;
    live.events.push_back(hat(SDL_HAT_LEFT));
    pollAll(world);
    EXPECT_EQ(heldLetters(world.keyState()), "a");
    live.keyboard[SDLK_a] = 0;
    EXPECT_EQ(heldLetters(world.keyState()), "a");
    live.keyboard[SDLK_a] = 1;
    live.events.push_back(hat(SDL_HAT_CENTERED));
    EXPECT_EQ(pollAll(world), std::vector<std::string>{"-a"});
    EXPECT_EQ(heldLetters(world.keyState()), "a");
    live.keyboard[SDLK_a] = 0;
    EXPECT_EQ(heldLetters(world.keyState()), "");
}

TEST_F(PadAsKeys, WithoutAPadTheKeyboardsOwnArrayIsAnswered) {
    EXPECT_EQ(world.keyState(), live.keyboard.data());
}

TEST_F(PadAsKeys, ThePadPressesTheKeysOfARebindingAndReleasesTheKeyItPressed) {
    live.events.push_back(hat(SDL_HAT_LEFT));
    EXPECT_EQ(pollAll(world), std::vector<std::string>{"+a"});
    std::array<SDLKey, actionCount> rebound = defaultKeys;
    rebound[actionLeft] = SDLK_j;
    bindKeysWithoutFile(rebound);
    live.events.push_back(hat(SDL_HAT_CENTERED));
    live.events.push_back(hat(SDL_HAT_LEFT));
    EXPECT_EQ(pollAll(world), (std::vector<std::string>{"-a", "+j"}));
    EXPECT_EQ(heldLetters(world.keyState()), "j");
}

// A pad unplugged mid-game lets go of everything it held; the keyboard's keys
// stay as they are.
TEST(PadUnplugged, ReleasesEveryKeyThePadHeld) {
    bindKeysWithoutFile(defaultKeys);
    PadKeys keys;
    keys.take(hat(SDL_HAT_RIGHTDOWN));
    keys.take(button(7, true));
    SDL_Event event;
    while (keys.nextKey(event)) {
    }
    keys.unplugged();
    std::vector<std::string> released;
    while (keys.nextKey(event)) {
        released.push_back(describe(event));
    }
    EXPECT_EQ(released, (std::vector<std::string>{"-d", "-s", "-space"}));
    std::array<Uint8, SDLK_LAST> keyboard{};
    keyboard[SDLK_l] = 1;
    EXPECT_EQ(heldLetters(keys.withKeyboard(keyboard.data(), SDLK_LAST)), "l");
    forgetKeyConfig();
}

}  // namespace
