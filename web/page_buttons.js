// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's own buttons, played as a pad of the browser's standard layout
// beside any real one: the touch controls hold them, and the page taps Start
// to pause the game when it is hidden. The game reads them with its pads
// once a frame, between frames, so they press the keys bound to their
// actions and a game played with them records and replays as a keyboard
// game does. A press is kept until the game has read it: a tap that begins
// and ends between two reads still counts once. Loaded after page.js.

'use strict';

(function() {
  var chromawell = window.chromawell;
  // What each holder (a finger on a touch control) holds: a button index.
  var holders = new Map();
  // Buttons pressed since the game's last read.
  var pressedSinceRead = 0;
  // Taps waiting for the game's next read, each pressed only if still
  // wanted then.
  var taps = [];

  function bit(button) {
    return 1 << button;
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

    // `holder` holds `button` from now on, until it lets go.
    hold: function(holder, button) {
      holders.set(holder, button);
      pressedSinceRead |= bit(button);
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
    // What the buttons hold, as bits; the presses are then counted.
    read: function() {
      var bits = pressedSinceRead;
      pressedSinceRead = 0;
      taps.splice(0).forEach(function(tap) {
        if (tap.stillWanted()) bits |= bit(tap.button);
      });
      holders.forEach(function(button) {
        bits |= bit(button);
      });
      return bits >>> 0;
    },
  };

  chromawell.beforeGame.push(function(module) {
    module.readPageButtons = pageButtons.read;
  });
})();
