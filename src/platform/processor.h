// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The processor's widest vectors. On x86 a hot loop is built twice, for
// AVX2 and plainly, and the game picks one when it starts; elsewhere (the
// browser's WebAssembly) it is built once, as wide as the compiler targets.
#if defined(__x86_64__) || defined(__i386__)
#define ALSO_FOR_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#define FOR_WIDE_VECTORS __attribute__((target("avx2")))
#else
#define ALSO_FOR_WIDE_VECTORS
#define FOR_WIDE_VECTORS
#endif

// Whether the processor runs what FOR_WIDE_VECTORS builds. Asked before
// main, so that other threads only read the answer.
inline bool processorHasWideVectors() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}
