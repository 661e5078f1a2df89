// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page as a player first sees it: it loads without a single complaint in
// the browser's console (a missing icon counts) and draws the game; F2 marks
// every block with its colour's pattern and takes the marks away again.

'use strict';

const assert = require('node:assert');
const {test} = require('node:test');

const {BrowserPage} = require('./support/browser_page');

test('the page loads without a complaint and draws its first frame', async () => {
    const page = await BrowserPage.open();
    try {
        await page.waitForFrames(1);
        const firstFrame = await page.page.evaluate(() => window.firstFrameAt);
        console.log(`first frame ${firstFrame.toFixed(0)} ms after the page was asked for`);
        // The glow frame and the preview are lit from the first frame on.
        const picture = await page.picture();
        assert.ok(picture.some((value) => value > 0), 'the first frame is black');
        await page.waitForMoreFrames(24);
        assert.deepEqual(await page.gameErrors(), []);
        assert.deepEqual(page.problems, []);
    } finally {
        await page.close();
    }
});

// The well's pixels (its left half), red, green and blue each.
function wellOf(picture) {
    const well = [];
    for (let y = 0; y < 640; ++y) {
        well.push(picture.subarray(y * 640 * 3, (y * 640 + 320) * 3));
    }
    return Buffer.concat(well);
}

// Whether the pixel lies in a cell whose middle is bright: a block's.
function onABlock(well, pixel) {
    const [x, y] = [pixel % 320, Math.floor(pixel / 320)];
    const middle = ((Math.floor(y / 32) * 32 + 16) * 320 + Math.floor(x / 32) * 32 + 16) * 3;
    return Math.max(well[middle], well[middle + 1], well[middle + 2]) >= 128;
}

function colourAt(well, pixel) { return [...well.subarray(pixel * 3, pixel * 3 + 3)].join(); }

test('F2 marks the blocks with their patterns and takes the marks away', async () => {
    const page = await BrowserPage.open();
    try {
        await page.waitForFrames(1);
        await page.page.focus('#canvas');
        // The first piece in the well, paused: no clear has thrown sparks,
        // so only the marks can change the well.
        await page.waitForFrames(20);
        await page.press('Space');
        await page.waitForMoreFrames(3);
        const plain = wellOf(await page.picture());
        await page.press('F2');
        await page.waitForMoreFrames(3);
        const marked = wellOf(await page.picture());
        await page.press('F2');
        await page.waitForMoreFrames(3);
        const unmarked = wellOf(await page.picture());

        let changed = 0;
        for (let pixel = 0; pixel < 320 * 640; ++pixel) {
            const [before, after, again] =
                [plain, marked, unmarked].map((well) => colourAt(well, pixel));
            if (after !== before) {
                ++changed;
                assert.ok(onABlock(plain, pixel), `a mark off the blocks at pixel ${pixel}`);
            }
            assert.equal(again, before, `F2 again left a mark at pixel ${pixel}`);
        }
        assert.ok(changed > 0, 'F2 marked nothing');
        assert.deepEqual(page.problems, []);
    } finally {
        await page.close();
    }
});
