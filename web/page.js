// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page around the game: sets up the module (canvas, console panel, the
// game's options, its folder in IndexedDB), keeps the canvas at the largest
// whole scale that fits the window, takes the page to full screen, keeps
// its panels off the game while it is played, starts the sound at the
// player's first key or click, and says plainly what is
// missing where the browser cannot play. Other scripts of the page may add
// options to chromawell.arguments before the game starts (it starts once
// the page has loaded and offline.js has settled which build plays).

'use strict';

(function() {
  var canvas = document.getElementById('canvas');
  var consolePanel = document.getElementById('console');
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

  // The largest whole scale whose canvas fits the room the page leaves the
  // game (chromawell.roomForGame), counted in the screen's own pixels, so
  // that every pixel of the game is a square of whole pixels; a room smaller
  // than the game takes it whole at the room's shorter side. The canvas
  // stands centred in the room on pixel boundaries.
  function fitCanvas() {
    var ratio = window.devicePixelRatio || 1;
    var room = chromawell.roomForGame();
    var width = Math.floor(room.width * ratio);
    var height = Math.floor(room.height * ratio);
    var scale = Math.floor(Math.min(width, height) / frameSide);
    var side = scale >= 1 ? frameSide * scale : Math.min(width, height);
    canvas.style.width = side / ratio + 'px';
    canvas.style.height = side / ratio + 'px';
    var left = Math.floor(room.left * ratio) + Math.max(0, Math.floor((width - side) / 2));
    canvas.style.left = left / ratio + 'px';
    var top = Math.floor(room.top * ratio) + Math.max(0, Math.floor((height - side) / 2));
    canvas.style.top = top / ratio + 'px';
    chromawell.scale = Math.max(1, scale);
    keepConsoleOffTheWell((left + side / 2) / ratio);
  }

  // The room the game may take, in CSS pixels: the whole window, unless
  // another script of the page (touch.js) keeps some of it for itself.
  chromawell.roomForGame = function() {
    return {left: 0, top: 0, width: window.innerWidth, height: window.innerHeight};
  };
  chromawell.refit = fitCanvas;

  // The console panel, in the bottom right-hand corner, reaches left no
  // further than the well's right edge, whatever the window's width: it
  // stays in sight while the game is played (the re-binding's prompts are
  // written there), over the glow frame at most.
  var consoleMargin = 8;
  function keepConsoleOffTheWell(wellRight) {
    var style = getComputedStyle(consolePanel);
    var around = parseFloat(style.paddingLeft) + parseFloat(style.paddingRight) +
        parseFloat(style.borderLeftWidth) + parseFloat(style.borderRightWidth);
    var room = window.innerWidth - wellRight - 2 * consoleMargin - around;
    consolePanel.style.maxWidth = Math.max(room, 120) + 'px';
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

  // The panels over the game step aside while it is played: in a window
  // hardly larger than the game the bar lies over the well's top row, where
  // the pieces come in. A key for the game hides the bar and the table of
  // keys where they cover the canvas; the pointer, or the focus moving into
  // one of them, brings them back. The console panel stays, for the
  // re-binding's prompts are written there.
  var asidePanels = [document.getElementById('bar'), document.getElementById('keys')];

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

  fitCanvas();
  window.addEventListener('resize', fitCanvas);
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
  window.addEventListener('touchstart', startSound, true);
  document.getElementById('fullscreen').addEventListener('click', function() {
    toggleFullscreen();
    canvas.focus();
  });
  canvas.focus();
  window.addEventListener('load', loadGame);
})();
