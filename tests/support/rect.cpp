// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/rect.h"

// Defines both operators in the global namespace, where SDL_Rect lives, so argument-dependent
// lookup finds them from inside other namespaces.
bool operator==(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

std::ostream& operator<<(std::ostream& out, const SDL_Rect& rect) {
    return out << "(" << rect.x << ", " << rect.y << ", " << rect.w << ", " << rect.h << ")";
}
