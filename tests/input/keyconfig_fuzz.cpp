// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Any keyconfig.txt leaves exactly seven bindings, each a key that SDL's
// key-state table can be indexed with.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "input/key_bindings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    keyMap.clear();
    readKeyConfig(in);
    if (keyMap.size() != actionCount) {
        std::abort();
    }
    for (int action = 0; action < actionCount; ++action) {
        const auto bound = keyMap.find(actionNames[action]);
        if (bound == keyMap.end() || bound->second < 0 || bound->second >= SDLK_LAST) {
            std::abort();
        }
    }
    return 0;
}
