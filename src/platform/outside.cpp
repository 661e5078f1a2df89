// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/outside.h"

#include "platform/live_outside.h"

namespace {

LiveOutside live;
Outside* current = &live;

}  // namespace

Outside& outside() {
    return *current;
}

void setOutside(Outside* world) {
    current = world != nullptr ? world : &live;
}
