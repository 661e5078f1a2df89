// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page kept for playing offline and installed: registers the service
// worker (service_worker.js, which keeps every file of one build), and
// settles which build plays before the game's files load. A newer build
// served since the last visit is fetched whole by its worker; the page then
// asks it to take over and loads again, on the new build's files alone. Where
// the network is slow, the page plays the build it has after a few seconds,
// and the new one takes over at a later load.
//
// Loaded before page.js, which loads the game's script once ready() has
// settled.

'use strict';

(function() {
// How long the page waits for word of a newer build, and then for the new
// build's files, before it plays the build it has.
const checkLimit = 5000;
const fetchLimit = 30000;
const controlled = 'serviceWorker' in navigator && navigator.serviceWorker.controller !== null;

// Resolves once the worker is no longer fetching its build.
function installed(worker) {
    return new Promise((resolve) => {
        if (!worker || worker.state !== 'installing') {
            resolve();
            return;
        }
        worker.addEventListener('statechange', () => {
            if (worker.state !== 'installing') {
                resolve();
            }
        });
    });
}

// The promise's outcome, or null once the limit has passed.
function within(limit, promise) {
    return Promise.race([promise, new Promise((resolve) => setTimeout(resolve, limit, null))]);
}

// A page served by an older build loads again once the new build serves it,
// unless its game is already playing (it then has all its files).
function reloadOnTakeOver() {
    navigator.serviceWorker.addEventListener('controllerchange', () => {
        if (window.chromawell.firstFrameAt === null) {
            location.reload();
        }
    });
}

// A newer build, fetched whole, serves from now on: the page loads again on
// its files, and the game is never loaded here.
function takeOver(newBuild) {
    if (!newBuild) {
        return Promise.resolve();
    }
    newBuild.postMessage('take over');
    return new Promise(() => {});
}

function settle(registration) {
    // On a first visit every file came from the network, all of one build.
    if (!controlled) {
        return Promise.resolve();
    }
    const checked = registration.update().then(() => registration.installing, () => null);
    return within(checkLimit, checked)
        .then((newBuild) => within(fetchLimit, installed(newBuild)))
        .then(() => takeOver(registration.waiting));
}

window.chromawellOffline = {
    // Resolves when the game's files may load: the page's build is whole.
    // Never resolves when a newer build takes over, for the page loads again.
    ready() {
        if (!('serviceWorker' in navigator)) {
            return Promise.resolve();
        }
        reloadOnTakeOver();
        // A worker that cannot be registered (a page opened from a file)
        // leaves the page playing from the network, as it always did.
        return navigator.serviceWorker.register('service_worker.js').then(settle, () => {});
    },
};
})();
