// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeps the page playable without a network: every file of one build in a
// cache of that build's own, which answers the page's requests for them.
// scripts/stamp-web-page.sh writes the build's name (a hash of its files)
// and the list of its files in, so that a new build is a new worker.
//
// A build is kept whole: a new one is fetched into a cache of its own before
// it serves anything, waits until a page asks it to take over (a page does
// so before it loads the game, never while the game's files are loading),
// and deletes the older builds' caches once it serves. A game never starts
// with one build's chromawell.js and another's chromawell.wasm.

'use strict';

const build = '@BUILD@';
const files = '@FILES@'.split(' ');
const cachePrefix = 'chromawell-';
const cacheName = cachePrefix + build;

self.addEventListener('install', (event) => {
    // Past the browser's own cache: an older copy of a file would mix builds.
    const requests = files.map((file) => new Request(file, {cache: 'reload'}));
    event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(requests)));
});

self.addEventListener('message', (event) => {
    if (event.data === 'take over') {
        self.skipWaiting();
    }
});

self.addEventListener('activate', (event) => {
    const older = (name) => name.startsWith(cachePrefix) && name !== cacheName;
    event.waitUntil(caches.keys().then(
        (names) => Promise.all(names.filter(older).map((name) => caches.delete(name)))));
});

// The address of the build's file a request asks for, whatever its query
// (index.html?replay=...), the folder's own address being its index.html;
// null for anything else (a recording named by address).
function buildFileAsked(request) {
    const url = new URL(request.url);
    const folder = new URL(self.registration.scope);
    if (request.method !== 'GET' || url.origin !== folder.origin ||
        !url.pathname.startsWith(folder.pathname)) {
        return null;
    }
    const name = url.pathname.slice(folder.pathname.length) || 'index.html';
    return files.includes(name) ? new URL(name, folder).href : null;
}

self.addEventListener('fetch', (event) => {
    const address = buildFileAsked(event.request);
    if (address) {
        event.respondWith(caches.open(cacheName)
                              .then((cache) => cache.match(address))
                              .then((kept) => kept || fetch(event.request)));
    }
});
