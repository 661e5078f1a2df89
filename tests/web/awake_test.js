// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page as a phone's page lives: hidden (another app, a call, another
// tab), it pauses the game by a press of the pause key, which the recording
// keeps, and the game stays paused when the page comes back until the
// player resumes it; the screen's wake lock (the browser's own, watched
// from before the page's scripts run) is held while a game is played and
// let go while it is paused, hidden or ended.

'use strict';

const assert = require('node:assert');
const {test} = require('node:test');

const {BrowserPage} = require('./support/browser_page');
const {scratchFolder} = require('./support/desktop_game');
const {expectSavedGameReplays} = require('./support/played_game');
const {pieceCells, wholePiece} = require('./support/well_cells');

// Every wake lock the page is given, kept in window.wakeLocks.
function watchWakeLocks() {
    const wakeLock = navigator.wakeLock;
    const request = wakeLock.request.bind(wakeLock);
    window.wakeLocks = [];
    wakeLock.request = async (type) => {
        const sentinel = await request(type);
        window.wakeLocks.push(sentinel);
        return sentinel;
    };
}

// Waits until `holds` (run in the page with `wanted`) is true; fails with
// `what` otherwise.
async function waitInPage(page, holds, wanted, what) {
    try {
        await page.page.waitForFunction(holds, {polling: 50, timeout: 20000}, wanted);
    } catch (error) {
        throw new Error(`${what}: ${error.message}`);
    }
}

async function waitUntilPaused(page, paused) {
    await waitInPage(
        page, (wanted) => document.title.split(' \u2014 ').includes('paused') === wanted, paused,
        paused ? 'the game did not pause' : 'the game did not resume');
}

async function waitUntilLockHeld(page, held) {
    await waitInPage(
        page, (wanted) => window.wakeLocks.some((lock) => !lock.released) === wanted, held,
        held ? 'the wake lock was not taken' : 'the wake lock was not let go');
}

// Another tab in front hides the page; the page in front again shows it.
async function hide(page) {
    const other = await page.browser.newPage();
    await other.bringToFront();
    await page.page.waitForFunction(() => document.visibilityState === 'hidden', {polling: 50});
    return other;
}

async function show(page, other) {
    await page.page.bringToFront();
    await page.page.waitForFunction(() => document.visibilityState === 'visible', {polling: 50});
    await other.close();
}

test(
    'the page hidden pauses the game, which stays paused until the player resumes, and replays so',
    async () => {
        const folder = scratchFolder();
        const page = await BrowserPage.open();
        try {
            await page.waitForFrames(1);
            await page.page.focus('#canvas');
            await wholePiece(page);
            const other = await hide(page);
            await waitUntilPaused(page, true);
            await show(page, other);
            const held = await page.well();
            await page.waitForMoreFrames(30);
            assert.deepEqual(await page.well(), held, 'the game went on when the page came back');

            // Paused already when hidden, it stays paused.
            await show(page, await hide(page));
            await page.waitForMoreFrames(30);
            assert.deepEqual(await page.well(), held, 'hiding the paused page resumed the game');

            await page.press('Space');
            await waitUntilPaused(page, false);
            await page.waitForMoreFrames(60);
            assert.notDeepEqual(pieceCells(await page.well()), pieceCells(held));

            await expectSavedGameReplays(page, folder);
            assert.deepEqual(page.problems, []);
        } finally {
            await page.close();
        }
    });

test('the screen is kept awake while a game is played, and only then', async () => {
    const page = await BrowserPage.open({script: watchWakeLocks});
    try {
        await page.waitForFrames(1);
        await page.page.focus('#canvas');
        await waitUntilLockHeld(page, true);

        await page.press('Space');
        await waitUntilPaused(page, true);
        await waitUntilLockHeld(page, false);
        await page.press('Space');
        await waitUntilLockHeld(page, true);

        // Hidden, the game pauses; shown again it is still paused, so the
        // lock waits for the player to resume.
        const other = await hide(page);
        await waitUntilLockHeld(page, false);
        await show(page, other);
        await waitUntilPaused(page, true);
        await page.waitForMoreFrames(5);
        await waitUntilLockHeld(page, false);
        await page.press('Space');
        await waitUntilLockHeld(page, true);

        await page.press('Escape');
        assert.equal(await page.waitForExit(), 0);
        await waitUntilLockHeld(page, false);
        assert.deepEqual(page.problems, []);
    } finally {
        await page.close();
    }
});
