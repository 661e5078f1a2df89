// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A pad playing as the keys bound to its actions, through the world the
// game's event loop asks: SDL's joystick events in, key presses, releases
// and held keys out.

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "input/key_bindings.h"
#include "input/pad_world.h"
#include "support/pad_events.h"

namespace {

// The live world's part in a test: the events it is given, in turn, and a
// keyboard with the keys the test holds.
class QueuedOutside final : public Outside {
  public:
    // A fixed seed and a clock that stands at 0 keep every run alike; the pad tests depend on
    // neither.
    uint32_t seed() override { return 1; }
    // Hands out the queued events oldest first. An empty queue answers false and leaves the event
    // untouched, which is what ends the loop in pollAll.
    bool pollEvent(SDL_Event& event) override {
        if (events.empty()) {
            return false;
        }
        event = events.front();
        events.pop_front();
        return true;
    }
    // Gives out the array itself rather than a copy, so a test can change a key between two calls
    // and can also compare the pointer.
    const Uint8* keyState() override { return keyboard.data(); }
    uint32_t ticks() override { return 0; }
    void delay(uint32_t) override {}
    bool soundRunning(bool streamRuns) override { return streamRuns; }
    void frameDone() override {}
    Standing standing() const override { return Standing::playing; }

    std::deque<SDL_Event> events;
    // Indexed by SDL key code, hence SDLK_LAST entries; the braces start it with every key up.
    std::array<Uint8, SDLK_LAST> keyboard{};
};

// "+a" a press of key a, "-a" its release, "key 13" a key without a
// letter, "quit" the close button, "other" anything else.
std::string describe(const SDL_Event& event) {
    // Presses and releases share one naming path, and only the sign tells them apart. Escape,
    // which is neither space nor a letter, comes out as "+key 27".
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

// Drains the world until it has nothing more to report. One queued event can yield several strings
// or none: a hat pushed into the lower left corner gives "+a" and "+s", a hat centred while the
// stick still holds left gives nothing.
std::vector<std::string> pollAll(Outside& world) {
    std::vector<std::string> seen;
    SDL_Event event;
    while (world.pollEvent(event)) {
        seen.push_back(describe(event));
    }
    return seen;
}

// Lists held keys in alphabetical order whatever order they were pressed in, with a trailing blank
// for space. It can walk from 'a' to 'z' because SDL's codes for letters are their ASCII values.
// Other held keys do not show.
std::string heldLetters(const Uint8* state) {
    std::string held;
    for (int key = 'a'; key <= 'z'; ++key) {
        if (state[key] != 0) {
            held += static_cast<char>(key);
        }
    }
    return state[SDLK_SPACE] != 0 ? held + " " : held;
}

// One key for each action, in the order of the action indices, so that rebound[actionLeft]
// replaces the a. All seven differ, so a key in an expected list points to a single action.
const std::array<SDLKey, actionCount> defaultKeys = {SDLK_a, SDLK_d, SDLK_w,    SDLK_s,
                                                     SDLK_l, SDLK_p, SDLK_SPACE};

// The bindings are shared state outside the fixture: PadWorld is given only the live world, yet
// follows whatever was bound last. They are therefore set before each test and forgotten after it,
// or one test's rebinding would leak into the next.
class PadAsKeys : public testing::Test {
  protected:
    void SetUp() override { bindKeysWithoutFile(defaultKeys); }
    void TearDown() override { forgetKeyConfig(); }

    QueuedOutside live;
    PadWorld world{live};
};

// One row of the table: the events go in together, the keys are compared in order, and the held
// letters are read once everything has been polled.
struct PadCase {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> keys;  // what the game polls
    std::string held;               // the letters held after them
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const PadCase& padCase, std::ostream* out) {
    *out << padCase.name;
}

class PadLayout : public PadAsKeys, public testing::WithParamInterface<PadCase> {};

TEST_P(PadLayout, PressesTheKeysBoundToItsActions) {
    for (const SDL_Event& event : GetParam().events) {
        live.events.push_back(event);
    }
    // The polling has to come before the question about held keys, since the pad learns of an
    // event only when it is drawn from the live queue.
    EXPECT_EQ(pollAll(world), GetParam().keys);
    EXPECT_EQ(heldLetters(world.keyState()), GetParam().held);
}

// The two ends of Sint16 are not symmetrical: 32768 does not fit, so a full push to the left or up
// also tries the one value whose negation would overflow the type.
constexpr Sint16 fullLeft = -32768;
constexpr Sint16 fullRight = 32767;

// The dead zone's edge is pinned from both sides: -16000 presses a, while -15999 and 15999 press
// nothing. When a direction flips without passing the centre, the old key's release must come
// before the new key's press. Two controls on one action count as one key, released when the last
// lets go. The lambda turns each name into part of a test name, so names must be unique and free
// of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, PadLayout,
    testing::Values(
        PadCase{"SouthTurnsCounterClockwise", {padButton(0, true)}, {"+l"}, "l"},
        PadCase{"EastTurnsClockwise", {padButton(1, true), padButton(1, false)}, {"+p", "-p"}, ""},
        PadCase{"LeftShoulderTurnsCounterClockwise", {padButton(4, true)}, {"+l"}, "l"},
        PadCase{"RightShoulderTurnsClockwise", {padButton(5, true)}, {"+p"}, "p"},
        PadCase{"StartPauses", {padButton(7, true), padButton(7, false)}, {"+space", "-space"}, ""},
        PadCase{"UpperFaceButtonsAndBackDoNothing",
                {padButton(2, true), padButton(3, true), padButton(6, true), padButton(8, true)},
                {},
                ""},
        PadCase{"ButtonAndShoulderOfOneTurnPressItsKeyOnce",
                {padButton(0, true), padButton(4, true), padButton(0, false), padButton(4, false)},
                {"+l", "-l"},
                ""},
        PadCase{"HatLeftMovesLeftWhileHeld", {padHat(SDL_HAT_LEFT)}, {"+a"}, "a"},
        PadCase{"HatRightThenCentredLetsGo",
                {padHat(SDL_HAT_RIGHT), padHat(SDL_HAT_CENTERED)},
                {"+d", "-d"},
                ""},
        PadCase{"HatUpHardDrops", {padHat(SDL_HAT_UP)}, {"+w"}, "w"},
        PadCase{"HatDownSoftDrops", {padHat(SDL_HAT_DOWN)}, {"+s"}, "s"},
        PadCase{"HatCornerHoldsBoth", {padHat(SDL_HAT_LEFTDOWN)}, {"+a", "+s"}, "as"},
        PadCase{"HatRollingOverLetsGoOfTheOld",
                {padHat(SDL_HAT_LEFT), padHat(SDL_HAT_RIGHT)},
                {"+a", "-a", "+d"},
                "d"},
        PadCase{"ASecondHatIsNotLookedAt", {padHat(SDL_HAT_LEFT, 1)}, {}, ""},
        PadCase{"StickLeftMoves", {padAxis(0, fullLeft)}, {"+a"}, "a"},
        PadCase{"StickRightMoves", {padAxis(0, 20000)}, {"+d"}, "d"},
        PadCase{"StickDownSoftDrops", {padAxis(1, fullRight)}, {"+s"}, "s"},
        PadCase{"StickUpHardDrops", {padAxis(1, fullLeft)}, {"+w"}, "w"},
        PadCase{"StickAtTheDeadZonesEdgeMoves", {padAxis(0, -16000)}, {"+a"}, "a"},
        PadCase{"StickInsideTheDeadZoneRests",
                {padAxis(0, -15999), padAxis(0, 15999), padAxis(1, 15000), padAxis(1, -12000)},
                {},
                ""},
        PadCase{"StickBackInsideTheDeadZoneLetsGo",
                {padAxis(0, fullRight), padAxis(0, 9000)},
                {"+d", "-d"},
                ""},
        PadCase{"StickSweptAcrossLetsGoOfTheOldSide",
                {padAxis(0, fullLeft), padAxis(0, fullRight)},
                {"+a", "-a", "+d"},
                "d"},
        PadCase{"OtherAxesDoNothing", {padAxis(2, fullRight), padAxis(3, fullLeft)}, {}, ""},
        PadCase{"HatAndStickTogetherHoldUntilBothLetGo",
                {padHat(SDL_HAT_LEFT), padAxis(0, fullLeft), padHat(SDL_HAT_CENTERED)},
                {"+a"},
                "a"},
        PadCase{"KeyboardEventsPassAsTheyCame",
                {keyDown(SDLK_ESCAPE), padButton(0, true), clearedEvent(SDL_QUIT)},
                {"+key 27", "+l", "quit"},
                "l"}),
    [](const testing::TestParamInfo<PadCase>& info) { return info.param.name; });

TEST_F(PadAsKeys, AKeyHeldOnKeyboardAndPadStaysHeldUntilBothLetGo) {
    live.keyboard[SDLK_a] = 1;
    live.events.push_back(padHat(SDL_HAT_LEFT));
    pollAll(world);
    EXPECT_EQ(heldLetters(world.keyState()), "a");
    // The keyboard lets go first: the pad's hat alone must keep the key held.
    live.keyboard[SDLK_a] = 0;
    EXPECT_EQ(heldLetters(world.keyState()), "a");
    live.keyboard[SDLK_a] = 1;
    live.events.push_back(padHat(SDL_HAT_CENTERED));
    // Now the pad lets go first. Its release is still reported as an event, but the state goes on
    // showing the key, because the keyboard holds it.
    EXPECT_EQ(pollAll(world), std::vector<std::string>{"-a"});
    EXPECT_EQ(heldLetters(world.keyState()), "a");
    live.keyboard[SDLK_a] = 0;
    EXPECT_EQ(heldLetters(world.keyState()), "");
}

TEST_F(PadAsKeys, WithoutAPadTheKeyboardsOwnArrayIsAnswered) {
    // Compares pointers, not contents: with nothing held by a pad, the live array is passed
    // through without a merged copy.
    EXPECT_EQ(world.keyState(), live.keyboard.data());
}

TEST_F(PadAsKeys, ThePadPressesTheKeysOfARebindingAndReleasesTheKeyItPressed) {
    live.events.push_back(padHat(SDL_HAT_LEFT));
    EXPECT_EQ(pollAll(world), std::vector<std::string>{"+a"});
    std::array<SDLKey, actionCount> rebound = defaultKeys;
    rebound[actionLeft] = SDLK_j;
    // Rebinds while the hat is still held. The release that follows must name a, the key that was
    // pressed; releasing j instead would leave a held for good. Only the next push uses j.
    bindKeysWithoutFile(rebound);
    live.events.push_back(padHat(SDL_HAT_CENTERED));
    live.events.push_back(padHat(SDL_HAT_LEFT));
    EXPECT_EQ(pollAll(world), (std::vector<std::string>{"-a", "+j"}));
    EXPECT_EQ(heldLetters(world.keyState()), "j");
}

// A pad unplugged mid-game lets go of everything it held; the keyboard's keys
// stay as they are.
TEST(PadUnplugged, ReleasesEveryKeyThePadHeld) {
    // No fixture here, so the test binds the keys itself and has to forget them at its end.
    bindKeysWithoutFile(defaultKeys);
    PadKeys keys;
    keys.take(padHat(SDL_HAT_RIGHTDOWN));
    keys.take(padButton(7, true));
    SDL_Event event;
    // Takes the three presses off the queue first, so that the list below holds nothing but
    // releases.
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
    // The pad's d, s and space are gone from the merged state, and the l held on the keyboard
    // comes through alone.
    EXPECT_EQ(heldLetters(keys.withKeyboard(keyboard.data(), SDLK_LAST)), "l");
    forgetKeyConfig();
}

}  // namespace
