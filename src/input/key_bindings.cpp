// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "input/key_bindings.h"

#include <fstream>

// Keeps each action's key in keyMap, filled on the first keyFor call: defaults first, then
// whatever entries the file replaces. keysLoaded guards that load, and bindKeysWithoutFile sets it
// too, so bindings given that way are not overwritten from the file. The order of names here is
// also the order of the file's entries.
const std::string actionNames[actionCount] = {"LEFT", "RIGHT", "UP", "DOWN", "A", "B", "PAUSE"};

std::map<std::string, SDLKey> keyMap;

namespace {

const SDLKey defaultKeys[actionCount] = {SDLK_a, SDLK_d, SDLK_w,    SDLK_s,
                                         SDLK_l, SDLK_p, SDLK_SPACE};

bool keysLoaded = false;
bool fileInUse = true;

void bindDefaults() {
    for (int action = 0; action < actionCount; ++action) {
        keyMap[actionNames[action]] = defaultKeys[action];
    }
}

// Reads one entry. False ends the reading. A number that names no key
// (negative or beyond SDL's table) is read past and leaves the action alone.
bool readEntry(std::istream& in, int action) {
    in >> std::ws;
    // Unsigned extraction accepts a minus sign and can wrap the value, so -65439 could come out as
    // 97, a usable key.
    if (in.peek() == '-') {
        long long negative = 0;
        return static_cast<bool>(in >> negative);
    }
    unsigned short code = 0;
    // 70000 overflows 16 bits, so the extraction fails and this and the remaining actions keep
    // their defaults.
    if (!(in >> code)) {
        return false;
    }
    if (code < SDLK_LAST) {
        keyMap[actionNames[action]] = static_cast<SDLKey>(code);
    }
    return true;
}

}  // namespace

SDLKey keyFor(int action) {
    if (!keysLoaded) {
        loadKeyConfig();
        keysLoaded = true;
    }
    if (action < 0 || action >= actionCount) {
        return static_cast<SDLKey>(0);
    }
    return keyMap[actionNames[action]];
}

bool boundToAnAction(SDLKey key) {
    for (int action = 0; action < actionCount; ++action) {
        if (keyFor(action) == key) {
            return true;
        }
    }
    return false;
}

void readKeyConfig(std::istream& in) {
    bindDefaults();
    for (int action = 0; action < actionCount && in.good(); ++action) {
        if (!readEntry(in, action)) {
            return;
        }
    }
}

void loadKeyConfig() {
    std::ifstream in(keyConfigFile);
    if (!in.is_open()) {
        bindDefaults();
        return;
    }
    readKeyConfig(in);
}

void bindKeysWithoutFile(const std::array<SDLKey, actionCount>& keys) {
    for (int action = 0; action < actionCount; ++action) {
        keyMap[actionNames[action]] = keys[action];
    }
    keysLoaded = true;
    fileInUse = false;
}

bool keyFileInUse() {
    return fileInUse;
}

// Resetting fileInUse also undoes bindKeysWithoutFile, so the bindings are tied to the file again.
void forgetKeyConfig() {
    keyMap.clear();
    keysLoaded = false;
    fileInUse = true;
}
