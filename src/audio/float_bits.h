#pragma once

#include <cstdint>
#include <cstring>

// A float's bit pattern, to tell apart what == cannot: -0 from +0, one NaN
// from another.
inline uint32_t bitsOf(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
