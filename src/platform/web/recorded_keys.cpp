// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/recorded_keys.h"

#include <cstddef>

// The browser's SDL numbers the keys that type a character as the desktop
// does, below 256, and most of the others from 1024 up where the desktop has
// them from 256 to 322. The keys below pair the two; a desktop code the
// browser never sends (Compose, Break, the Euro key) keeps its own number
// both ways, as does Print Screen, which the browser sends as the desktop
// does. The browser's F16 to F24 have no desktop code.
namespace {

struct KeyPair {
    uint32_t recorded;
    SDLKey key;
};

constexpr KeyPair pairs[] = {
    {256, SDLK_KP_0},        {257, SDLK_KP_1},        {258, SDLK_KP_2},
    {259, SDLK_KP_3},        {260, SDLK_KP_4},        {261, SDLK_KP_5},
    {262, SDLK_KP_6},        {263, SDLK_KP_7},        {264, SDLK_KP_8},
    {265, SDLK_KP_9},        {266, SDLK_KP_PERIOD},   {267, SDLK_KP_DIVIDE},
    {268, SDLK_KP_MULTIPLY}, {269, SDLK_KP_MINUS},    {270, SDLK_KP_PLUS},
    {271, SDLK_KP_ENTER},    {272, SDLK_KP_EQUALS},   {273, SDLK_UP},
    {274, SDLK_DOWN},        {275, SDLK_RIGHT},       {276, SDLK_LEFT},
    {277, SDLK_INSERT},      {278, SDLK_HOME},        {279, SDLK_END},
    {280, SDLK_PAGEUP},      {281, SDLK_PAGEDOWN},    {282, SDLK_F1},
    {283, SDLK_F2},          {284, SDLK_F3},          {285, SDLK_F4},
    {286, SDLK_F5},          {287, SDLK_F6},          {288, SDLK_F7},
    {289, SDLK_F8},          {290, SDLK_F9},          {291, SDLK_F10},
    {292, SDLK_F11},         {293, SDLK_F12},         {294, SDLK_F13},
    {295, SDLK_F14},         {296, SDLK_F15},         {300, SDLK_NUMLOCKCLEAR},
    {301, SDLK_CAPSLOCK},    {302, SDLK_SCROLLLOCK},  {303, SDLK_RSHIFT},
    {304, SDLK_LSHIFT},      {305, SDLK_RCTRL},       {306, SDLK_LCTRL},
    {307, SDLK_RALT},        {308, SDLK_LALT},        {311, SDLK_LGUI},
    {312, SDLK_RGUI},        {313, SDLK_MODE},        {315, SDLK_HELP},
    {317, SDLK_SYSREQ},      {319, SDLK_APPLICATION}, {320, SDLK_POWER},
    {322, SDLK_UNDO},
};

// Each recorded code pairs with one key and each key with one code, and no
// paired key falls among the codes that keep their own number.
constexpr bool pairsOneToOne() {
    constexpr std::size_t count = sizeof pairs / sizeof pairs[0];
    for (std::size_t first = 0; first < count; ++first) {
        if (pairs[first].recorded < 256 || pairs[first].recorded >= recordedKeyCodeEnd ||
            static_cast<uint32_t>(pairs[first].key) < recordedKeyCodeEnd) {
            return false;
        }
        for (std::size_t second = first + 1; second < count; ++second) {
            if (pairs[first].recorded == pairs[second].recorded ||
                pairs[first].key == pairs[second].key) {
                return false;
            }
        }
    }
    return true;
}
static_assert(pairsOneToOne(), "a recorded code stands for one key, a key for one code");

const KeyPair* pairOfRecorded(uint32_t code) {
    for (const KeyPair& pair : pairs) {
        if (pair.recorded == code) {
            return &pair;
        }
    }
    return nullptr;
}

}  // namespace

uint32_t recordedKeyCode(uint32_t key) {
    for (const KeyPair& pair : pairs) {
        if (static_cast<uint32_t>(pair.key) == key) {
            return pair.recorded;
        }
    }
    if (key < recordedKeyCodeEnd && pairOfRecorded(key) == nullptr) {
        return key;
    }
    return 0;
}

SDLKey keyOfRecordedCode(uint32_t code) {
    const KeyPair* pair = pairOfRecorded(code);
    return pair != nullptr ? pair->key : static_cast<SDLKey>(code);
}
