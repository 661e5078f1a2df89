// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The touch controls: on a touch screen, buttons for the thumbs beside or
// below the game (held on the page's own pad, page_buttons.js, so that they
// press the keys bound to their actions). Held, a button stays pressed, so
// a held move repeats as a held key does; each finger holds a button of its
// own, and a finger slid from one button to another lets go of the first.
// Portrait: the game on top, the controls below it; landscape: a group of
// controls on either side. The game is given the rest of the window
// (chromawell.roomForGame), so that no control ever lies over it. Not shown
// on a page with a mouse and keyboard only, nor during a replay, which the
// controls do not play. Loaded after page.js and page_buttons.js.

'use strict';

(function() {
  var chromawell = window.chromawell;
  var pageButtons = chromawell.pageButtons;
  var controls = document.getElementById('touch-controls');
  var groups = Array.prototype.slice.call(controls.querySelectorAll('.touch-group'));
  var pads = Array.prototype.slice.call(controls.querySelectorAll('.touch-pad'));
  var replaying = chromawell.arguments.indexOf('--replay') >= 0;
  var wholeWindow = chromawell.roomForGame;
  var coarsePointer = window.matchMedia('(any-pointer: coarse)');
  // Between the controls and the window's edges, in CSS pixels.
  var margin = 8;
  // Each finger's button: touch identifier to button.
  var fingers = new Map();

  function onATouchScreen() {
    return navigator.maxTouchPoints > 0 || coarsePointer.matches;
  }

  function largest(sizes) {
    return Math.max.apply(null, sizes);
  }

  // Portrait: a band along the bottom as tall as the controls; above it the
  // game, and below the game the panels' strip that page.js keeps (with
  // whatever height the game cannot take). Landscape: a column on either
  // side, the controls at its foot and the panels above them in the left
  // one. What the controls keep, the panels keep off too.
  function roomBesideControls() {
    var padRects = pads.map(function(pad) {
      return pad.getBoundingClientRect();
    });
    var padsWidth = largest(padRects.map(function(rect) {
      return rect.width;
    }));
    var padsHeight = largest(padRects.map(function(rect) {
      return rect.height;
    }));
    var width = window.innerWidth;
    var height = window.innerHeight;
    if (height >= width) {
      controls.className = 'below';
      var band = Math.ceil(padsHeight + 2 * margin);
      controls.style.height = band + 'px';
      chromawell.keptForControls = {below: band, beside: 0, besideTop: 0};
      return {left: 0, top: 0, width: width, height: Math.max(wholeWindow().height - band, 0)};
    }
    controls.className = 'beside';
    controls.style.height = '';
    var side = Math.ceil(Math.max(padsWidth + 2 * margin, (width - height) / 2));
    groups.forEach(function(group) {
      group.style.width = side + 'px';
    });
    chromawell.keptForControls = {below: 0, beside: side, besideTop: height - padsHeight - margin};
    return {left: side, top: 0, width: width - 2 * side, height: height};
  }

  function layOut() {
    var shown = onATouchScreen() && !replaying;
    controls.hidden = !shown;
    document.documentElement.classList.toggle('touch-play', shown);
    if (shown) {
      groups.forEach(function(group) {
        group.style.width = '';
      });
      var room = roomBesideControls();
      chromawell.roomForGame = function() {
        return room;
      };
    } else {
      letGoOfAll();
      chromawell.keptForControls = {below: 0, beside: 0, besideTop: 0};
      chromawell.roomForGame = wholeWindow;
    }
    chromawell.refit();
  }

  function heldByAnother(button, finger) {
    var held = false;
    fingers.forEach(function(other, id) {
      if (other === button && id !== finger) held = true;
    });
    return held;
  }

  function letGo(finger) {
    var button = fingers.get(finger);
    if (!button) return;
    fingers.delete(finger);
    pageButtons.letGo(finger);
    if (!heldByAnother(button, finger)) button.classList.remove('pressed');
  }

  function letGoOfAll() {
    Array.from(fingers.keys()).forEach(letGo);
  }

  function hold(finger, button) {
    if (fingers.get(finger) === button) return;
    letGo(finger);
    if (!button) return;
    fingers.set(finger, button);
    button.classList.add('pressed');
    pageButtons.hold(finger, pageButtons[button.dataset.action]);
  }

  function buttonAt(x, y) {
    var found = document.elementFromPoint(x, y);
    return found && controls.contains(found) ? found.closest('button') : null;
  }

  function onTouch(event) {
    event.preventDefault();
    Array.prototype.forEach.call(event.changedTouches, function(touch) {
      var finger = 'touch ' + touch.identifier;
      if (event.type === 'touchend' || event.type === 'touchcancel') {
        letGo(finger);
      } else {
        hold(finger, buttonAt(touch.clientX, touch.clientY));
      }
    });
  }

  // A touch screen's mouse, or a pen read as one, holds a button too.
  function onMouse(event) {
    if (event.type === 'mousedown' && event.button === 0) {
      event.preventDefault();
      hold('mouse', buttonAt(event.clientX, event.clientY));
    } else if (event.type === 'mouseup') {
      letGo('mouse');
    }
  }

  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function(type) {
    controls.addEventListener(type, onTouch, {passive: false});
  });
  controls.addEventListener('mousedown', onMouse);
  window.addEventListener('mouseup', onMouse);
  controls.addEventListener('contextmenu', function(event) {
    event.preventDefault();
  });
  // Safari's own pinch to zoom.
  document.addEventListener('gesturestart', function(event) {
    if (!controls.hidden) event.preventDefault();
  });
  // A finger held as the page is hidden (a call comes in) lets go.
  document.addEventListener('visibilitychange', letGoOfAll);
  window.addEventListener('resize', layOut);
  coarsePointer.addEventListener('change', layOut);
  layOut();
})();
