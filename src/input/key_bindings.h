// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <array>
#include <istream>
#include <map>
#include <string>

// The seven player actions, by index.
constexpr int actionLeft = 0;
constexpr int actionRight = 1;
constexpr int actionUp = 2;
constexpr int actionDown = 3;
constexpr int actionA = 4;
constexpr int actionB = 5;
constexpr int actionPause = 6;
constexpr int actionCount = 7;

extern const std::string actionNames[actionCount];

// Action name to key code: empty until the first lookup, then all seven.
extern std::map<std::string, SDLKey> keyMap;

// The key bound to an action, 0 for an index outside 0 to 6. The first call
// loads the bindings. Looked up afresh on every call, so a re-binding takes
// effect at once. Every code it returns indexes SDL's key-state table.
SDLKey keyFor(int action);

// Whether any of the seven actions is bound to the key. The game's extra
// keys (F11, F2 and m) act only on a key no action is bound to.
bool boundToAnAction(SDLKey key);

// The defaults, then keyconfig.txt from the working directory over them.
// Called only by keyFor.
void loadKeyConfig();

// The defaults, then the entries of a keyconfig.txt stream over them:
// unsigned 16-bit decimals separated by white space, in action order. An entry
// that is no such number ends the reading; one that names no key (negative, or
// beyond SDL's key table) leaves its action at the default.
void readKeyConfig(std::istream& in);

// Where the bindings live, in the working directory.
constexpr const char* keyConfigFile = "keyconfig.txt";

// Writes the seven bindings to keyconfig.txt, one decimal per line. The new
// file is drafted beside the one it replaces (a link's target, for a key file
// kept as a symbolic link) with the same permission bits, and replaces it
// only once written whole; a failure leaves the old file as it was and is not
// reported. Where the folder takes no draft, the file is written in place. A
// key file that is, or whose links lead to, anything but a plain file (a
// device, a pipe, a socket) is written in place and nothing beside it is
// made, renamed or removed; a pipe is written only while someone reads it. A
// dangling link, a loop of links, and a chain of links any of which another
// user owns are left alone.
void saveKeyConfig();

// A replay plays with the bindings its recording started with: they are
// bound as if loaded, and from then on keyconfig.txt is neither read nor
// written (saveKeyConfig does nothing), so a re-binding in the replay
// changes them in memory only.
void bindKeysWithoutFile(const std::array<SDLKey, actionCount>& keys);
// False once bindKeysWithoutFile has cut the bindings loose from the file.
bool keyFileInUse();

// Test seam: forget the loaded bindings, so that the next keyFor loads the
// file again.
void forgetKeyConfig();
