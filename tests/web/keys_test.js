// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard on the page, as the player's keys reach it: the piece moves,
// turns and drops on the canvas, the pause holds it, and a re-binding made
// through the page is in force at once and after the page is loaded again.

'use strict';

const assert = require('node:assert');
const {test} = require('node:test');

const {BrowserPage} = require('./support/browser_page');
const {
    extent,
    movedAtLeast,
    movedBy,
    pieceCells,
    shapeOf,
    wholePiece
} = require('./support/well_cells');

// A key pressed, then a few frames for the game to show what it did.
async function pressAndLook(page, key) {
    await page.press(key);
    await page.waitForMoreFrames(3);
    return pieceCells(await page.well());
}

// Moves left and right, turns both ways and hard-drops the pieces that come
// until one can be seen to turn (a square looks the same turned).
async function expectMovesTurnsAndDrops(page, keys) {
    for (let piece = 0; piece < 4; ++piece) {
        const entered = await wholePiece(page);
        const left = await pressAndLook(page, keys.left);
        assert.ok(movedAtLeast(entered, left, -1), `${keys.left}: ${entered} to ${left}`);
        await page.press(keys.right);
        const right = await pressAndLook(page, keys.right);
        assert.ok(movedAtLeast(left, right, 2), `${keys.right} twice: ${left} to ${right}`);
        const turned = await pressAndLook(page, keys.turnLeft);
        const [width, height] = extent(right);
        const square = width === height;
        if (!square) {
            assert.deepEqual(
                extent(turned), [height, width], `${keys.turnLeft}: ${right} to ${turned}`);
            const back = await pressAndLook(page, keys.turnRight);
            assert.equal(shapeOf(back), shapeOf(right), `${keys.turnRight}: ${turned} to ${back}`);
        }
        await page.press(keys.drop);
        await page.waitForMoreFrames(3);
        const bottom = (await page.well())[19];
        assert.notEqual(bottom, '..........', `${keys.drop}: the piece did not reach the floor`);
        if (!square) {
            return;
        }
    }
    assert.fail('four squares in a row');
}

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

async function expectPauseHoldsThePiece(page, keys) {
    await wholePiece(page);
    await page.press(keys.pause);
    await page.waitForMoreFrames(2);
    const held = await page.well();
    await page.press(keys.left);
    await page.waitForMoreFrames(40);
    assert.deepEqual(await page.well(), held, 'the paused game moved');
    await page.press(keys.pause);
    await page.waitForMoreFrames(60);
    assert.notDeepEqual(
        pieceCells(await page.well()), pieceCells(held), 'the piece stands still after the pause');
}

test('real keys move, turn, drop and pause the piece on the page', async () => {
    const page = await BrowserPage.open();
    try {
        await page.waitForFrames(1);
        await page.page.focus('#canvas');
        await expectMovesTurnsAndDrops(page, defaultKeys);
        await expectPauseHoldsThePiece(page, defaultKeys);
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
        await expectMovesTurnsAndDrops(page, reboundKeys);
        // The old keys do nothing now.
        const entered = await wholePiece(page);
        const after = await pressAndLook(page, 'a');
        assert.ok(movedBy(entered, after, 0), `a still moves the piece: ${entered} to ${after}`);

        await page.reload();
        await page.waitForFrames(1);
        await page.page.focus('#canvas');
        await expectMovesTurnsAndDrops(page, reboundKeys);
        await expectPauseHoldsThePiece(page, reboundKeys);
        assert.deepEqual(page.problems, []);
    } finally {
        await page.close();
    }
});
