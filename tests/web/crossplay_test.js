// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One recording format everywhere: a game the desktop recorded replays on
// the page with every frame's picture the desktop's, to the same console
// lines and final state; a game played on the page with real keys and saved
// there replays in the desktop game, every frame checked, to the lines the
// page printed.

'use strict';

const assert = require('node:assert');
const path = require('node:path');
const {test} = require('node:test');

const {BrowserPage} = require('./support/browser_page');
const {desktopFramePictures, desktopReplay, scratchFolder, soakRecording} =
    require('./support/desktop_game');
const {changes, firstDifference, firstOutOfOrder} = require('./support/frames');
const {expectSavedGameReplays, playSomeFrames, saveThisGame} = require('./support/played_game');

const folder = scratchFolder();

// Rows swept, groups cleared, chains and a lost game, at the real frame:
// recorded once, with the desktop's replay and frame pictures.
let desktopGame = null;
function recordedOnTheDesktop() {
    if (!desktopGame) {
        const recording = soakRecording(path.join(folder, 'desktop.cwr'), 24, 1500);
        const desktop = desktopReplay(recording);
        assert.equal(desktop.status, 0, desktop.errors.join('\n'));
        desktopGame = {recording, desktop, pictures: desktopFramePictures(recording)};
    }
    return desktopGame;
}

test(
    'a desktop game replays on the page frame for frame, to its lines and final state',
    async () => {
        const {recording, desktop, pictures} = recordedOnTheDesktop();
        const page = await BrowserPage.open(
            {query: '?replay=games/desktop.cwr&fast', extra: {'/games/desktop.cwr': recording}});
        try {
            // Every frame is read back from the canvas: slower than the game.
            assert.equal(await page.waitForExit(180000), 0, (await page.gameErrors()).join('\n'));
            const shown = await page.shownFrames();
            console.log(`the page showed ${shown.length} pictures of the desktop's ${
                pictures.length} frames`);
            assert.equal(firstDifference(changes(shown), changes(pictures)), '');
            assert.equal(shown[shown.length - 1], pictures[pictures.length - 1]);
            assert.deepEqual(await page.gameOutput(), desktop.lines);
            assert.deepEqual(await page.gameErrors(), []);
            assert.deepEqual(page.problems, []);
        } finally {
            await page.close();
        }
    });

// As a player's page paints it: a few of the frames as they run, each one
// the desktop's, and the last one.
test(
    'a fast replay on the page paints some of the desktop\'s frames, in order, and the last',
    async () => {
        const {recording, pictures} = recordedOnTheDesktop();
        const page = await BrowserPage.open({
            query: '?replay=games/desktop.cwr&fast',
            extra: {'/games/desktop.cwr': recording},
            watch: 'painted',
        });
        try {
            assert.equal(await page.waitForExit(60000), 0, (await page.gameErrors()).join('\n'));
            const shown = await page.shownFrames();
            console.log(
                `the page painted ${shown.length} of the replay's ${pictures.length} frames`);
            assert.ok(
                shown.length >= 2 && shown.length < pictures.length / 2,
                `${shown.length} paintings`);
            assert.equal(firstOutOfOrder(shown, pictures), '');
            assert.equal(shown[shown.length - 1], pictures[pictures.length - 1]);
            assert.deepEqual(page.problems, []);
        } finally {
            await page.close();
        }
    });

test(
    'a game played on the page and saved there, while it plays and once ended, replays in the desktop game',
    async () => {
        const page = await BrowserPage.open();
        try {
            await playSomeFrames(page);
            // The game so far is saved while it plays on.
            const saved = await expectSavedGameReplays(page, folder);
            const shown = await page.shownFrames();
            // Every picture the desktop replay shows, the page showed in turn.
            const pictures = changes(desktopFramePictures(saved));
            const seen = changes(shown).slice(0, pictures.length);
            assert.ok(pictures.length > 20, `only ${pictures.length} pictures were saved`);
            assert.equal(firstDifference(seen, pictures), '');

            // Ended with Escape, the game is saved whole, to its last line.
            await playSomeFrames(page);
            await page.press('Escape');
            assert.equal(await page.waitForExit(), 0);
            const whole = desktopReplay(await saveThisGame(page, folder));
            assert.equal(whole.status, 0, whole.errors.join('\n'));
            assert.deepEqual(whole.lines, await page.gameOutput());
            assert.equal(whole.lines[whole.lines.length - 1], 'Exited cleanly');
            assert.deepEqual(page.problems, []);
        } finally {
            await page.close();
        }
    });

// The calendar clock set back under the page, as a time server or a woken
// laptop may set it: the game's clock keeps going forward, and the game
// saved on the page still replays in the desktop game.
function calendarClockThatCanBeSetBack() {
    const calendar = Date.now;
    let setBack = 0;
    window.setCalendarClockBack = (milliseconds) => { setBack += milliseconds; };
    Date.now = () => calendar() - setBack;
}

test('a game on the page whose calendar clock is set back replays in the desktop game', async () => {
    const page = await BrowserPage.open({script: calendarClockThatCanBeSetBack});
    try {
        await playSomeFrames(page);
        await page.page.evaluate(() => window.setCalendarClockBack(5000));
        await playSomeFrames(page);
        const desktop = desktopReplay(await saveThisGame(page, folder));
        assert.equal(desktop.status, 0, desktop.errors.join('\n'));
        assert.deepEqual(page.problems, []);
    } finally {
        await page.close();
    }
});

