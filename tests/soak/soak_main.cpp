// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The soak driver: test_soak [seed [frames [progress [recording [idle
// keys]]]]], each missing number taken from CHROMAWELL_SOAK_SEED,
// CHROMAWELL_SOAK_FRAMES, CHROMAWELL_SOAK_PROGRESS (frames between progress
// lines, 0 for none) and CHROMAWELL_SOAK_IDLE_KEYS (keys pressed and let go
// on alternate frames, which no action is bound to) or else the defaults. A failing run names its
// seed and frame, and running those again replays it.

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "soak/soak_run.h"

namespace {

constexpr uint64_t defaultFrames = 5000;
constexpr uint64_t defaultProgress = 100000;

std::optional<uint64_t> number(const char* text) {
    if (text == nullptr || *text == '\0') {
        return std::nullopt;
    }
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (*end != '\0' || text[0] == '-') {
        return std::nullopt;
    }
    return value;
}

// The argument if given, else the environment's value, else the default.
std::optional<uint64_t> setting(int argc, char** argv, int index, const char* variable,
                                uint64_t fallback) {
    if (index < argc) {
        return number(argv[index]);
    }
    if (const char* value = std::getenv(variable)) {
        return number(value);
    }
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const auto seed = setting(argc, argv, 1, "CHROMAWELL_SOAK_SEED", 1);
    const auto frames = setting(argc, argv, 2, "CHROMAWELL_SOAK_FRAMES", defaultFrames);
    const auto progress = setting(argc, argv, 3, "CHROMAWELL_SOAK_PROGRESS", defaultProgress);
    const auto idleKeys = setting(argc, argv, 5, "CHROMAWELL_SOAK_IDLE_KEYS", 0);
    if (argc > 6 || !seed || *seed > UINT32_MAX || !frames || !progress || !idleKeys ||
        *idleKeys > idleKeysAtMost) {
        std::fprintf(
            stderr,
            "usage: %s [seed [frames [frames between progress lines [recording [idle keys, "
            "at most %" PRIu32 "]]]]]\n",
            argv[0], idleKeysAtMost);
        return 2;
    }
    return playSoak({static_cast<uint32_t>(*seed), *frames, *progress,
                     argc > 4 ? argv[4] : std::string(), static_cast<uint32_t>(*idleKeys)});
}
