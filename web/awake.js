// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game while the player looks away, as on a phone: while a game is
// played (not paused, not ended) and the page is in sight, the screen is
// kept from dimming and locking; and a game played on the page when it is
// hidden (another app, a call, another tab) is paused by a press of the
// pause key, recorded as any key is, so that it replays. It stays paused
// when the page comes back, until the player resumes. The game says it is
// paused in its title. Loaded after page_buttons.js.

'use strict';

(function() {
  var chromawell = window.chromawell;
  var pageButtons = chromawell.pageButtons;
  var replaying = chromawell.arguments.indexOf('--replay') >= 0;
  var titleSeparator = ' \u2014 ';
  // The screen's wake lock while held, and whether one is being asked for.
  var lock = null;
  var asking = false;
  // The browser may refuse the lock (a low battery): asked again once the
  // page is next shown.
  var refused = false;

  function paused() {
    return document.title.split(titleSeparator).indexOf('paused') > 0;
  }

  function inPlay() {
    return chromawell.firstFrameAt !== null && chromawell.exitStatus === null && !paused();
  }

  function inSight() {
    return document.visibilityState === 'visible';
  }

  function takeLock() {
    asking = true;
    navigator.wakeLock.request('screen').then(function(sentinel) {
      asking = false;
      lock = sentinel;
      // The browser lets go of it itself whenever the page is hidden.
      sentinel.addEventListener('release', function() {
        if (lock === sentinel) lock = null;
      });
      keepAwake();
    }, function() {
      asking = false;
      refused = true;
    });
  }

  function keepAwake() {
    if (!navigator.wakeLock) return;
    var wanted = inPlay() && inSight();
    if (wanted && !lock && !asking && !refused) {
      takeLock();
    } else if (!wanted && lock) {
      var held = lock;
      lock = null;
      held.release();
    }
  }

  function pauseOutOfSight() {
    if (!replaying && !inSight() && inPlay()) {
      pageButtons.tap(pageButtons.pause, inPlay);
    }
  }

  document.addEventListener('visibilitychange', function() {
    if (inSight()) refused = false;
    pauseOutOfSight();
    keepAwake();
  });
  new MutationObserver(keepAwake).observe(
      document.querySelector('title'), {childList: true, characterData: true, subtree: true});
  chromawell.playWatchers.push(keepAwake);
})();
