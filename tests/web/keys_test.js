// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard on the page, as the player's keys reach it: the piece moves,
// turns and drops on the canvas, the pause holds it, and a re-binding made
// through the page is in force at once and after the page is loaded again.

'use strict';

const assert = require('node:assert');
const {test} = require('node:test');

const {BrowserPage} = require('./support/browser_page');
const {expectMovesTurnsAndDrops, expectPauseHoldsThePiece, pressAndLook} =
    require('./support/piece_checks');
const {movedBy, wholePiece} = require('./support/well_cells');

// Presses the key `keys` binds to an action.
function withKeys(page, keys) { return (action) => page.press(keys[action]); }

const defaultKeys = {
    left: 'a',
    right: 'd',
    turnLeft: 'l',
    turnRight: 'p',
    drop: 'w',
    pause: 'Space'
};
const reboundKeys = {
    left: 'j',
    right: 'k',
    drop: 'i',
    soft: 'u',
    turnLeft: 'o',
    turnRight: 'y',
    pause: 'h'
};

test('real keys move, turn, drop and pause the piece on the page', async () => {
    const page = await BrowserPage.open();
    try {
        await page.waitForFrames(1);
        await page.page.focus('#canvas');
        await expectMovesTurnsAndDrops(page, withKeys(page, defaultKeys));
        await expectPauseHoldsThePiece(page, withKeys(page, defaultKeys));
        assert.deepEqual(page.problems, []);
    } finally {
        await page.close();
    }
});

// Enter, then the seven keys in the actions' order, each after its prompt.
async function rebind(page, keys) {
    await page.press('Enter');
    const order =
        [keys.left, keys.right, keys.drop, keys.soft, keys.turnLeft, keys.turnRight, keys.pause];
    for (const [index, key] of order.entries()) {
        await page.page.waitForFunction(
            (prompts) =>
                window.gameErrors.filter((line) => line.startsWith('Enter key for')).length >=
                prompts,
            {timeout: 5000}, index + 1);
        await page.press(key);
    }
}

test('a re-binding through the page is in force at once and after a reload', async () => {
    const page = await BrowserPage.open();
    try {
        await page.waitForFrames(1);
        await page.page.focus('#canvas');
        await rebind(page, reboundKeys);
        await page.waitForMoreFrames(5);
        const prompts =
            (await page.gameErrors()).filter((line) => line.startsWith('Enter key for'));
        assert.deepEqual(prompts, [
            'LEFT', 'RIGHT', 'UP', 'DOWN', 'A', 'B', 'PAUSE'
        ].map((action) => `Enter key for ${action}: `));
        await expectMovesTurnsAndDrops(page, withKeys(page, reboundKeys));
        // The old keys do nothing now.
        const entered = await wholePiece(page);
        const after = await pressAndLook(page, () => page.press('a'));
        assert.ok(movedBy(entered, after, 0), `a still moves the piece: ${entered} to ${after}`);

        await page.reload();
        await page.waitForFrames(1);
        await page.page.focus('#canvas');
        await expectMovesTurnsAndDrops(page, withKeys(page, reboundKeys));
        await expectPauseHoldsThePiece(page, withKeys(page, reboundKeys));
        assert.deepEqual(page.problems, []);
    } finally {
        await page.close();
    }
});
