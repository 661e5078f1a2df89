// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/recording_script.h"

#include <algorithm>

// Plays both sides of a scripted conversation. ScriptedOutside answers from the script through
// next, which moves on when the kind asked for matches; otherwise it stays put, keeps the first
// mismatch and hands back a blank answer. In the other direction, askAll puts a script to any
// Outside through ask, which turns both answers into text to compare. sampleGame writes a script
// that suits either side.
const Question& ScriptedOutside::next(Question::Kind kind) {
    static const Question none{Question::frameDone};
    if (asked >= script.size() || script[asked].kind != kind) {
        if (mismatch.empty()) {
            mismatch = "question " + std::to_string(asked) + " asked out of turn";
        }
        return none;
    }
    return script[asked++];
}

uint32_t ScriptedOutside::seed() {
    return next(Question::seed).value;
}

bool ScriptedOutside::pollEvent(SDL_Event& event) {
    const uint32_t answer = next(Question::poll).value;
    if (answer == emptyPoll) {
        return false;
    }
    event = SDL_Event{};
    event.type = answer == quitPoll ? SDL_QUIT : SDL_KEYDOWN;
    event.key.keysym.sym = static_cast<SDLKey>(answer == quitPoll ? 0 : answer);
    return true;
}

const Uint8* ScriptedOutside::keyState() {
    const Question& question = next(Question::keys);
    // The array is reused between calls, so keys released since the last question must be cleared
    // first. The pointer returned shows the newest answer, not a snapshot.
    std::fill(std::begin(keys), std::end(keys), 0);
    for (const int key : question.held) {
        keys[key] = 1;
    }
    return keys;
}

uint32_t ScriptedOutside::ticks() {
    return next(Question::ticks).value;
}

namespace {

std::string heldIn(const Uint8* state) {
    std::string held;
    for (int key = 0; key < SDLK_LAST; ++key) {
        if (state[key] != 0) {
            held += std::to_string(key) + " ";
        }
    }
    return held;
}

// heldIn lists codes in rising order, so the script's are sorted to give the same text: {100, 97}
// becomes "97 100 ".
std::string heldOf(const Question& question) {
    std::vector<int> sorted = question.held;
    std::sort(sorted.begin(), sorted.end());
    std::string held;
    for (const int key : sorted) {
        held += std::to_string(key) + " ";
    }
    return held;
}

}  // namespace

std::pair<std::string, std::string> ask(Outside& world, const Question& question) {
    const std::string wanted = std::to_string(question.value);
    switch (question.kind) {
        case Question::seed:
            return {std::to_string(world.seed()), wanted};
        case Question::poll: {
            SDL_Event event{};
            if (!world.pollEvent(event)) {
                return {std::to_string(emptyPoll), wanted};
            }
            return {std::to_string(event.type == SDL_QUIT ? quitPoll : event.key.keysym.sym),
                    wanted};
        }
        case Question::keys:
            return {heldIn(world.keyState()), heldOf(question)};
        case Question::ticks:
            return {std::to_string(world.ticks()), wanted};
        case Question::delay:
            // A delay has no answer to compare, nor has a frame's end, so both sides get the same
            // text and cannot differ.
            world.delay(question.value);
            return {wanted, wanted};
        case Question::sound:
            return {std::to_string(world.soundRunning(false) ? 1 : 0), wanted};
        case Question::frameDone:
            world.frameDone();
            return {wanted, wanted};
    }
    return {};
}

Conversation askAll(Outside& world, const Script& script) {
    Conversation conversation;
    // Starting true makes the loop check the standing before the first question; after that it is
    // checked just after a frameDone.
    bool frameOver = true;
    while (conversation.asked < script.size() &&
           (!frameOver || world.standing() == Standing::playing)) {
        const Question& question = script[conversation.asked++];
        frameOver = question.kind == Question::frameDone;
        const auto [given, wanted] = ask(world, question);
        if (given != wanted && conversation.wrongAnswer.empty()) {
            // asked has already moved past this question, so 1 is taken off to give its index from
            // 0, the numbering ScriptedOutside::next uses too.
            conversation.wrongAnswer = "question " + std::to_string(conversation.asked - 1) + ": " +
                                       given + " instead of " + wanted;
        }
    }
    return conversation;
}

Script sampleGame(int frames) {
    uint32_t clock = 5000;
    Script script = {{Question::seed, 1234567}, {Question::ticks, clock}};
    for (int frame = 1; frame <= frames; ++frame) {
        std::vector<int> held;
        // Frame 1 holds a and d, frame 3 nothing, frame 5 a and s.
        if (frame % 3 != 0) {
            held = {SDLK_a, frame % 5 == 0 ? SDLK_s : SDLK_d};
        }
        script.push_back({Question::keys, 0, held});
        if (frame % 4 == 1) {
            script.push_back({Question::poll, static_cast<uint32_t>(SDLK_w)});
            script.push_back({Question::poll, static_cast<uint32_t>(SDLK_SPACE)});
        }
        script.push_back({Question::poll, emptyPoll});
        // From 5000, frame 1 reads 5021 twice, then 5022 and 5023, sleeps 39 and reads 5062; the
        // 41 added below is those 2 and 39.
        clock += 20 + frame % 7;
        script.push_back({Question::ticks, clock});
        script.push_back({Question::ticks, clock});
        // Gives 0 for frames 1 to 6, 1 for 7 to 13, 0 again from 14.
        script.push_back({Question::sound, static_cast<uint32_t>(frame / 7 % 2)});
        script.push_back({Question::ticks, clock + 1});
        script.push_back({Question::frameDone});
        if (frame == 12) {
            script.push_back({Question::seed, 7654321});
        }
        script.push_back({Question::ticks, clock + 2});
        script.push_back({Question::delay, 39});
        clock += 41;
        script.push_back({Question::ticks, clock});
    }
    return script;
}
