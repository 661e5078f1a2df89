// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/player_name.h"

#include <cstdint>
#include <vector>

namespace {

constexpr uint32_t noBreakSpace = 0xa0;

// The code points of UTF-8 text; false if it is not UTF-8 (overlong forms,
// surrogates and numbers beyond Unicode included).
bool decode(const std::string& text, std::vector<uint32_t>& points) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<uint8_t>(text[at]);
        const int length = lead < 0x80                   ? 1
                           : lead >= 0xc2 && lead < 0xe0 ? 2
                           : lead >= 0xe0 && lead < 0xf0 ? 3
                           : lead >= 0xf0 && lead < 0xf5 ? 4
                                                         : 0;
        if (length == 0 || at + length > text.size()) {
            return false;
        }
        uint32_t point = length == 1 ? lead : lead & (0x7f >> length);
        for (int next = 1; next < length; ++next) {
            const auto byte = static_cast<uint8_t>(text[at + next]);
            if ((byte & 0xc0) != 0x80) {
                return false;
            }
            point = point << 6 | (byte & 0x3f);
        }
        const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < least[length] || point > 0x10ffff || (point >= 0xd800 && point < 0xe000)) {
            return false;
        }
        points.push_back(point);
        at += length;
    }
    return true;
}

void encode(uint32_t point, std::string& text) {
    if (point < 0x80) {
        text += static_cast<char>(point);
    } else if (point < 0x800) {
        text += static_cast<char>(0xc0 | point >> 6);
        text += static_cast<char>(0x80 | (point & 0x3f));
    } else if (point < 0x10000) {
        text += static_cast<char>(0xe0 | point >> 12);
        text += static_cast<char>(0x80 | (point >> 6 & 0x3f));
        text += static_cast<char>(0x80 | (point & 0x3f));
    } else {
        text += static_cast<char>(0xf0 | point >> 18);
        text += static_cast<char>(0x80 | (point >> 12 & 0x3f));
        text += static_cast<char>(0x80 | (point >> 6 & 0x3f));
        text += static_cast<char>(0x80 | (point & 0x3f));
    }
}

// C0, DEL and C1, and the line and paragraph separators.
bool isControl(uint32_t point) {
    return point < 0x20 || (point >= 0x7f && point < 0xa0) || point == 0x2028 || point == 0x2029;
}

bool isSpace(uint32_t point) {
    return point == ' ' || point == noBreakSpace;
}

PlayerName refused(const std::string& problem) {
    return {{}, problem};
}

}  // namespace

PlayerName readPlayerName(const std::string& sent) {
    std::vector<uint32_t> points;
    if (!decode(sent, points)) {
        return refused("the name is not UTF-8 text");
    }
    std::vector<uint32_t> kept;
    for (const uint32_t point : points) {
        if (isControl(point)) {
            return refused("the name holds a control character");
        }
        if (point == '<' || point == '>') {
            return refused("the name holds < or >, which are not kept in names");
        }
        if (!isSpace(point)) {
            kept.push_back(point);
        } else if (!kept.empty() && kept.back() != ' ') {
            kept.push_back(' ');
        }
    }
    if (!kept.empty() && kept.back() == ' ') {
        kept.pop_back();
    }
    if (kept.empty()) {
        return refused("the name is empty");
    }
    if (kept.size() > longestPlayerName) {
        return refused("the name is longer than " + std::to_string(longestPlayerName) +
                       " characters");
    }
    PlayerName name;
    for (const uint32_t point : kept) {
        encode(point, name.name);
    }
    return name;
}
