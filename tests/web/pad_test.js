// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A game pad on the page: a pad of the browser's standard layout, scripted
// by the test in place of the browser's own list of pads before any of the
// page's scripts run: a held direction repeats as a held key does, the
// stick rests inside its dead zone, a pad that goes away lets go of what it
// held, and a game played with it (moves, turns, drops, a pause), saved on
// the page, replays in the desktop game.

'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const {test} = require('node:test');

const {BrowserPage} = require('./support/browser_page');
const {desktopReplay, scratchFolder} = require('./support/desktop_game');
const {saveThisGame} = require('./support/played_game');
const {movedAtLeast, movedBy, pieceCells, wholePiece} = require('./support/well_cells');

// The page's list of pads answers with the test's pad, once connected. A
// tapped button is pressed for the next read of the list alone, whatever
// the test's own pace.
function scriptedPad() {
    const pad = window.testPad = {
        connected: false,
        buttons: new Array(17).fill(false),
        taps: new Array(17).fill(0),
        axes: [0, 0, 0, 0]
    };
    navigator.getGamepads = () => {
        if (!pad.connected) {
            return [null, null, null, null];
        }
        const buttons = pad.buttons.map((held, index) => {
            const pressed = held || pad.taps[index] > 0;
            pad.taps[index] = Math.max(0, pad.taps[index] - 1);
            return {pressed, touched: pressed, value: pressed ? 1 : 0};
        });
        return [{
            id: 'test pad',
            index: 0,
            connected: true,
            mapping: 'standard',
            timestamp: performance.now(),
            buttons,
            axes: pad.axes.slice(),
        }];
    };
}

// The standard layout's buttons.
const south = 0;
const east = 1;
const start = 9;
const up = 12;
const left = 14;
const right = 15;

async function setButton(page, button, pressed) {
    await page.page.evaluate((index, down) => {
        window.testPad.connected = true;
        window.testPad.buttons[index] = down;
    }, button, pressed);
}

async function setStick(page, across) {
    await page.page.evaluate((value) => {
        window.testPad.connected = true;
        window.testPad.axes[0] = value;
    }, across);
}

// A button pressed for one read of the pads, then a few frames for the game
// to show
// what it did.
async function tap(page, button) {
    await page.page.evaluate((index) => {
        window.testPad.connected = true;
        window.testPad.taps[index] = 1;
    }, button);
    await page.waitForMoreFrames(4);
    return pieceCells(await page.well());
}

async function openWithPad() {
    const page = await BrowserPage.open({script: scriptedPad});
    await page.waitForFrames(1);
    return page;
}

test('a held direction repeats; the stick rests in its dead zone; a pad gone lets go', async () => {
    const page = await openWithPad();
    try {
        const entered = await wholePiece(page);
        await setStick(page, -0.45);
        await page.waitForMoreFrames(20);
        const resting = pieceCells(await page.well());
        assert.ok(movedBy(entered, resting, 0), `the stick at rest moved: ${entered} to ${resting}`);

        await setStick(page, -0.95);
        await page.waitForMoreFrames(30);
        const pushed = pieceCells(await page.well());
        assert.ok(movedAtLeast(resting, pushed, -3), `held left: ${resting} to ${pushed}`);
        await setStick(page, 0);
        await page.waitForMoreFrames(3);

        await setButton(page, right, true);
        await page.waitForMoreFrames(6);
        await page.page.evaluate(() => {
            window.testPad.connected = false;
        });
        await page.waitForMoreFrames(3);
        const released = pieceCells(await page.well());
        await page.waitForMoreFrames(20);
        const later = pieceCells(await page.well());
        assert.ok(movedBy(released, later, 0), `the pad gone, held right goes on: ${released} to ${later}`);
        assert.deepEqual(page.problems, []);
    } finally {
        await page.close();
    }
});

test('a game played with the pad, saved on the page, replays in the desktop game', async () => {
    const folder = scratchFolder();
    const page = await openWithPad();
    try {
        for (const button of [left, left, south, up, right, east, right, start, start, up]) {
            await tap(page, button);
            await page.waitForMoreFrames(2);
        }
        await setStick(page, 1);
        await page.waitForMoreFrames(8);
        await setStick(page, 0);
        await page.waitForMoreFrames(2);
        const saved = await saveThisGame(page, folder);
        const replay = desktopReplay(saved);
        assert.equal(replay.status, 0, replay.errors.join('\n'));
        assert.deepEqual(replay.errors, []);
        assert.ok(fs.statSync(saved).size > 0);
        assert.deepEqual(page.problems, []);
    } finally {
        await page.close();
        fs.rmSync(folder, {recursive: true, force: true});
    }
});
