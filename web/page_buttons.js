// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's own buttons, played as a pad of the browser's standard layout
// beside any real one: the touch controls hold them, and the page taps Start
// to pause the game when it is hidden. The game reads them with its pads
// once a frame, between frames, so they press the keys bound to their
// actions and a game played with them records and replays as a keyboard
// game does. A press is kept until the game has read it: a tap that begins
// and ends between two reads still counts. Loaded after page.js.

'use strict';

(function() {
  var chromawell = window.chromawell;
  // What each holder (a finger on a touch control) holds: a button index.
  var holders = new Map();
  // Presses the game has not read yet, by button: a tap that began and ended
  // since its last read, or two, each of which it sees pressed in one read
  // and let go in the next, as two quick presses of a key.
  var unread = [];
  // Taps waiting for the game's next read, each pressed only if still
  // wanted then.
  var taps = [];
  // The buttons the game saw pressed at its last read.
  var lastRead = 0;

  function bit(button) {
    return 1 << button;
  }

  function held(button) {
    var found = false;
    holders.forEach(function(holding) {
      if (holding === button) found = true;
    });
    return found;
  }

  function pressedAtRead(button) {
    var wasPressed = (lastRead & bit(button)) !== 0;
    if (held(button)) {
      // Presses and releases since the last read run into the hold.
      unread[button] = 0;
      return true;
    }
    if (unread[button] > 0 && !wasPressed) {
      unread[button]--;
      return true;
    }
    return false;
  }

  var pageButtons = chromawell.pageButtons = {
    // The standard layout's numbering, as the game's pads read it.
    turnCounterClockwise: 0,
    turnClockwise: 1,
    pause: 9,
    hardDrop: 12,
    softDrop: 13,
    moveLeft: 14,
    moveRight: 15,

    // `holder` holds `button` from now on, until it lets go. A button held
    // already stays pressed, as a key pressed twice is down once.
    hold: function(holder, button) {
      if (!held(button)) unread[button] = (unread[button] || 0) + 1;
      holders.set(holder, button);
    },
    letGo: function(holder) {
      holders.delete(holder);
    },
    letGoOfAll: function() {
      holders.clear();
    },
    // Pressed once, for the game's next read alone, if `stillWanted()` says
    // so then: the game's state is known only as of its last frame.
    tap: function(button, stillWanted) {
      taps.push({button: button, stillWanted: stillWanted});
    },
    // What the buttons hold, as bits.
    read: function() {
      taps.splice(0).forEach(function(tap) {
        if (tap.stillWanted()) unread[tap.button] = (unread[tap.button] || 0) + 1;
      });
      var bits = 0;
      for (var button = 0; button < 32; ++button) {
        if (pressedAtRead(button)) bits |= bit(button);
      }
      lastRead = bits;
      return bits >>> 0;
    },
  };

  chromawell.beforeGame.push(function(module) {
    module.readPageButtons = pageButtons.read;
  });
})();
