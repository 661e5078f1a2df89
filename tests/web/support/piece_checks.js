// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the player's presses do to the piece on the page, whatever presses
// them (keys, touch controls): each check takes `press(action)`, which
// presses the control of one action: left, right, turnLeft, turnRight,
// drop or pause.

'use strict';

const assert = require('node:assert');

const {extent, fallingPieceCells, movedAtLeast, shapeOf, wholePiece} = require('./well_cells');

// The piece is read from the top of the well down to the first dark row, so
// that the stack the earlier pieces left, however high it stands, is never
// taken for it.
const fallingPiece = (page) => wholePiece(page, fallingPieceCells);

// A control pressed, then a few frames for the game to show what it did.
async function pressAndLook(page, press) {
    await press();
    await page.waitForMoreFrames(3);
    return fallingPieceCells(await page.well());
}

// Moves left and right, turns both ways and hard-drops the pieces that come
// until one can be seen to turn (a square looks the same turned).
async function expectMovesTurnsAndDrops(page, press) {
    const look = (action) => pressAndLook(page, () => press(action));
    for (let piece = 0; piece < 4; ++piece) {
        const entered = await fallingPiece(page);
        const left = await look('left');
        assert.ok(movedAtLeast(entered, left, -1), `left: ${entered} to ${left}`);
        await press('right');
        const right = await look('right');
        assert.ok(movedAtLeast(left, right, 2), `right twice: ${left} to ${right}`);
        const turned = await look('turnLeft');
        const [width, height] = extent(right);
        const square = width === height;
        if (!square) {
            assert.deepEqual(extent(turned), [height, width], `turn left: ${right} to ${turned}`);
            const back = await look('turnRight');
            assert.equal(shapeOf(back), shapeOf(right), `turn right: ${turned} to ${back}`);
        }
        await press('drop');
        await page.waitForMoreFrames(3);
        const bottom = (await page.well())[19];
        assert.notEqual(bottom, '..........', 'drop: the piece did not reach the floor');
        if (!square) {
            return;
        }
    }
    assert.fail('four squares in a row');
}

async function expectPauseHoldsThePiece(page, press) {
    await fallingPiece(page);
    await press('pause');
    await page.waitForMoreFrames(2);
    const held = await page.well();
    await press('left');
    await page.waitForMoreFrames(40);
    assert.deepEqual(await page.well(), held, 'the paused game moved');
    await press('pause');
    await page.waitForMoreFrames(60);
    assert.notDeepEqual(
        fallingPieceCells(await page.well()), fallingPieceCells(held),
        'the piece stands still after the pause');
}

module.exports = {
    pressAndLook,
    expectMovesTurnsAndDrops,
    expectPauseHoldsThePiece
};
