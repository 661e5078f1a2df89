// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page around the game: sets up the module (canvas, console panel, the
// game's options, its folder in IndexedDB), fits the game into the window
// as the desktop's --scale auto fits it to a display, drawn by the game's
// own scaler pixel for pixel on the screen, with the panels beside or below
// it, takes the page to full screen, starts the sound at the
// player's first key or click, and says plainly what is
// missing where the browser cannot play. Other scripts of the page may add
// options to chromawell.arguments before the game starts (it starts once
// the page has loaded and offline.js has settled which build plays).

'use strict';

(function() {
  var canvas = document.getElementById('canvas');
  var consolePanel = document.getElementById('console');
  var panels = document.getElementById('panels');
  var message = document.getElementById('message');
  var fault = document.getElementById('fault');

  // Where keyconfig.txt lives: the game's working directory, kept in
  // IndexedDB between visits.
  var gameFolder = '/chromawell';
  var frameSide = 640;

  var chromawell = window.chromawell = {
    // Passed to the game as its command line, as on the desktop.
    arguments: [],
    beforeGame: [],
    // Every line the game has written, standard output and error alike.
    lines: [],
    // Whether the game has painted its first frame, and when (ms after load).
    firstFrameAt: null,
    // How the game ended: its exit status, null while it runs.
    exitStatus: null,
    // Called when the game shows its first frame, and when it ends.
    playWatchers: [],
    // Whether the game's sound runs: its audio graph exists and plays.
    soundRuns: function() {
      var audio = window.Module && Module.gameAudio;
      return !!audio && !!audio.node && audio.context.state === 'running';
    },
  };

  function showFault(text) {
    fault.textContent = text;
    fault.hidden = false;
  }

  function say(text) {
    message.textContent = text;
  }

  // Lines are written whole; a text without its line end (the sound's
  // report, "Never mind!") stays open for what follows it, as on a console.
  // Each line is a text of its own, the oldest dropped past the last 500,
  // and the panel scrolls to its end when the page next draws: where the
  // end lies is known only once the page is laid out again, which asked
  // after every line cost a fast replay about 12 us a frame.
  var panelLines = 500;
  var scrollAsked = false;
  function write(text) {
    chromawell.lines.push(text);
    consolePanel.appendChild(document.createTextNode(text + '\n'));
    if (consolePanel.childNodes.length > panelLines) {
      consolePanel.removeChild(consolePanel.firstChild);
    }
    if (!scrollAsked) {
      scrollAsked = true;
      requestAnimationFrame(function() {
        scrollAsked = false;
        consolePanel.scrollTop = consolePanel.scrollHeight;
      });
    }
  }

  // The game's side, as the desktop's --scale auto takes it: the largest
  // whole scale of 2 or more that fits the room, else as large as fits,
  // counted in the screen's own pixels; in full screen the screen's shorter
  // side, as the desktop's full screen. Never below the quarter of the
  // frame where a cell is 8 pixels, nor beyond what the game shows.
  var shortestSide = frameSide / 4;
  var longestSide = 32767;
  function sideFor(width, height, full) {
    var shorter = Math.min(width, height);
    if (!full && Math.floor(shorter / frameSide) >= 2) {
      return Math.floor(shorter / frameSide) * frameSide;
    }
    return Math.max(shortestSide, Math.min(shorter, longestSide));
  }

  // A length in CSS pixels as whole device pixels, where the multiplication
  // leaves a trace of rounding (620 × 1.25 as 774.9999…).
  function devicePixels(length, ratio, round) {
    return round(length * ratio + (round === Math.floor ? 1e-6 : -1e-6));
  }

  // The panels stand beside the game in a window wider than tall, below it
  // in one taller than wide: the room the game may take leaves them a
  // strip of this many CSS pixels, and in full screen the game has the
  // whole screen.
  var panelsBeside = 260;
  var panelsBelow = 150;
  var panelMargin = 8;
  chromawell.roomForGame = function() {
    var width = window.innerWidth;
    var height = window.innerHeight;
    if (document.fullscreenElement) {
      return {left: 0, top: 0, width: width, height: height};
    }
    if (width >= height) {
      return {left: 0, top: 0, width: Math.max(width - panelsBeside, 0), height: height};
    }
    return {left: 0, top: 0, width: width, height: Math.max(height - panelsBelow, 0)};
  };

  // Fits the game into its room at once: works out its side and place in
  // device pixels, stands the canvas there at that size (the game draws
  // that many pixels on it from its next frame on, with its own scaler, so
  // that one canvas pixel is one pixel of the screen), and lays the panels
  // out in what the game leaves of the window.
  chromawell.refit = function() {
    var ratio = window.devicePixelRatio || 1;
    var room = chromawell.roomForGame();
    var left = devicePixels(room.left, ratio, Math.ceil);
    var top = devicePixels(room.top, ratio, Math.ceil);
    var width = devicePixels(room.left + room.width, ratio, Math.floor) - left;
    var height = devicePixels(room.top + room.height, ratio, Math.floor) - top;
    var side = sideFor(width, height, !!document.fullscreenElement);
    var wide = window.innerWidth >= window.innerHeight;
    // Below the panels in a tall window the game stands at the room's top.
    var gameLeft = left + Math.max(0, Math.floor((width - side) / 2));
    var gameTop = top + (wide ? Math.max(0, Math.floor((height - side) / 2)) : 0);
    canvas.style.width = side / ratio + 'px';
    canvas.style.height = side / ratio + 'px';
    canvas.style.left = gameLeft / ratio + 'px';
    canvas.style.top = gameTop / ratio + 'px';
    chromawell.scale = side / frameSide;
    chromawell.gameBox = {left: gameLeft / ratio, top: gameTop / ratio, side: side / ratio};
    layPanels(chromawell.gameBox, wide);
    if (window.Module) Module.gameSide = side;
    chromawell.side = side;
  };

  // Beside the game, from its right edge to the window's, or below it, to
  // the window's bottom. Where the game leaves them too narrow a strip (full
  // screen on a screen about as wide as tall), they stand in the top
  // left-hand corner, over the game, and step aside while it is played.
  var narrowestPanels = 200;
  // What the touch controls (touch.js) keep of the window, in CSS pixels: a
  // band along the bottom, or a column at either side with its controls at
  // the foot and room for the panels above them (besideTop tall).
  chromawell.keptForControls = {below: 0, beside: 0, besideTop: 0};

  function placePanels(left, top, width, maxHeight) {
    var style = panels.style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width === null ? '' : Math.max(width, 0) + 'px';
    style.maxHeight = Math.max(maxHeight, 0) + 'px';
  }

  function layPanels(game, wide) {
    var kept = chromawell.keptForControls;
    if (kept.beside > 0) {
      placePanels(panelMargin, panelMargin, kept.beside - 2 * panelMargin,
                  kept.besideTop - 2 * panelMargin);
      return;
    }
    var bottom = window.innerHeight - kept.below;
    var besideWidth = window.innerWidth - game.left - game.side - 2 * panelMargin;
    var belowHeight = bottom - game.top - game.side - 2 * panelMargin;
    var over = wide ? besideWidth < narrowestPanels : belowHeight < panelsBelow - 2 * panelMargin;
    if (over) {
      placePanels(panelMargin, panelMargin, null, bottom - 2 * panelMargin);
    } else if (wide) {
      placePanels(game.left + game.side + panelMargin, panelMargin, besideWidth,
                  window.innerHeight - 2 * panelMargin);
    } else {
      placePanels(panelMargin, game.top + game.side + panelMargin,
                  window.innerWidth - 2 * panelMargin, belowHeight);
    }
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function(error) {
        write('Unable to go full screen: ' + error.message);
      });
    }
  }

  // The panels over the game step aside while it is played: in full screen
  // on a screen about as wide as tall, the game leaves them no room of
  // their own and they lie over it. A key for the game hides the bar and
  // the table of keys where they cover the canvas; the pointer, or the
  // focus moving into one of them, brings them back. The console panel
  // stays, for the re-binding's prompts are written there.
  var asidePanels = [document.getElementById('bar'), document.getElementById('keys'),
                     document.getElementById('board')];

  function overlaps(one, other) {
    return one.left < other.right && other.left < one.right && one.top < other.bottom &&
        other.top < one.bottom;
  }

  function inAPanel(element) {
    return !!(element.closest && element.closest('.panel'));
  }

  function stepAside() {
    var game = canvas.getBoundingClientRect();
    asidePanels.forEach(function(panel) {
      if (overlaps(panel.getBoundingClientRect(), game)) panel.classList.add('aside');
    });
  }

  function comeBack() {
    asidePanels.forEach(function(panel) {
      panel.classList.remove('aside');
    });
  }

  // Browsers start sound only at a gesture of the player's.
  function startSound() {
    var audio = window.Module && Module.gameAudio;
    if (audio && audio.context.state !== 'running') {
      audio.context.resume();
    }
  }

  function followSound(audio) {
    // A closed context is the game's end, which says so itself.
    function tell() {
      if (audio.context.state === 'running') {
        say('');
      } else if (audio.context.state === 'suspended') {
        say('Sound starts at your first key or click.');
      }
    }
    audio.context.addEventListener('statechange', tell);
    tell();
  }

  // Keys the page keeps for itself or from the browser: F11 takes the page
  // to full screen (the game never sees it), and the game's keys do not
  // scroll the page or open the browser's own find or help.
  function onKey(event) {
    startSound();
    if (event.key === 'F11') {
      event.preventDefault();
      event.stopImmediatePropagation();
      if (event.type === 'keydown' && !event.repeat) toggleFullscreen();
      return;
    }
    // Typed into a field of the page's (a name for the board), a key is the
    // field's own: the game never sees it (the field keeps it to itself).
    if (event.target.tagName === 'INPUT' && event.target.type === 'text') return;
    if (event.type === 'keydown' && !inAPanel(event.target)) stepAside();
    if (event.key === 'F2' || event.key === ' ' || event.key.indexOf('Arrow') === 0 ||
        event.key === 'Enter' || event.key === 'Tab' || event.key === "'" ||
        event.key === '/' || event.key === 'Backspace') {
      event.preventDefault();
    }
  }

  function mountGameFolder() {
    FS.mkdir(gameFolder);
    FS.mount(IDBFS, {}, gameFolder);
    FS.chdir(gameFolder);
    Module.addRunDependency('gameFolder');
    FS.syncfs(true, function(error) {
      if (error) write('Could not read the saved files: ' + error);
      chromawell.beforeGame.forEach(function(step) {
        step(Module);
      });
      Module.removeRunDependency('gameFolder');
    });
  }

  function tellPlayWatchers() {
    chromawell.playWatchers.forEach(function(watcher) {
      watcher();
    });
  }

  function loadGame() {
    var loadStart = performance.now();
    window.Module = {
      canvas: canvas,
      gameSide: chromawell.side,
      arguments: chromawell.arguments,
      preRun: [mountGameFolder],
      print: write,
      printErr: write,
      onAudioOpened: followSound,
      onFramePainted: function() {
        if (chromawell.firstFrameAt === null) {
          chromawell.firstFrameAt = performance.now() - loadStart;
          tellPlayWatchers();
        }
      },
      onExit: function(status) {
        chromawell.exitStatus = status;
        tellPlayWatchers();
        say(status === 0 ? 'The game has ended: reload the page to play again.'
                         : 'The game could not go on (exit status ' + status + ').');
      },
      onAbort: function(what) {
        chromawell.exitStatus = -1;
        showFault('The game stopped on an error: ' + what);
      },
    };
    var script = document.createElement('script');
    script.src = 'chromawell.js';
    script.onerror = function() {
      showFault('The game could not be loaded (chromawell.js).');
    };
    // Once the build that plays is settled (offline.js).
    window.chromawellOffline.ready().then(function() {
      document.body.appendChild(script);
    });
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showFault('This browser cannot run WebAssembly, which the game is built in. ' +
              'Any current Firefox, Chrome, Edge or Safari can.');
    return;
  }
  if (!window.AudioContext && !window.webkitAudioContext) {
    say('This browser has no Web Audio: the game plays without sound.');
  }

  chromawell.refit();
  // A window resized or turned, full screen, and a zoom, which changes the
  // window's size in CSS pixels.
  window.addEventListener('resize', chromawell.refit);
  window.addEventListener('keydown', onKey, true);
  window.addEventListener('keyup', onKey, true);
  window.addEventListener('mousedown', startSound, true);
  window.addEventListener('mousemove', comeBack, true);
  window.addEventListener('mousedown', comeBack, true);
  // A finger on the touch controls plays as a key does; anywhere else it
  // brings the panels back.
  window.addEventListener('touchstart', function(event) {
    if (event.target.closest && event.target.closest('#touch-controls')) {
      stepAside();
    } else {
      comeBack();
    }
  }, true);
  window.addEventListener('focusin', function(event) {
    if (inAPanel(event.target)) comeBack();
  }, true);
  // A browser lets sound start at the end of a touch, not at its start.
  window.addEventListener('touchstart', startSound, true);
  window.addEventListener('touchend', startSound, true);
  document.getElementById('fullscreen').addEventListener('click', function() {
    toggleFullscreen();
    canvas.focus();
  });
  canvas.focus();
  window.addEventListener('load', loadGame);
})();
