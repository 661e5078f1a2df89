// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Called by main with the status it returns, once the game is over: makes it
// the exit status whoever started the game sees. On the desktop, returning
// it from main does. On the page, main has handed the page its turn between
// frames, after which the page no longer hears what main returns, so the
// status is handed to the page's runtime here. Returns the status.
int gameExitStatus(int status);
