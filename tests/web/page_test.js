// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page as a player first sees it: it loads without a single complaint in
// the browser's console (a missing icon counts) and draws the game; "Save
// this game" clicked before the game has started fails at nothing and saves
// once it runs; F2 marks every block with its colour's pattern and takes the
// marks away again; full screen fills the screen's shorter side, every
// pixel of the canvas one of the display's.

'use strict';

const assert = require('node:assert');
const {test} = require('node:test');

const {BrowserPage} = require('./support/browser_page');
const {desktopReplay, scratchFolder} = require('./support/desktop_game');
const {saveThisGame} = require('./support/played_game');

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

// The game's code waits until the test lets it go (window.letTheGameGo()):
// the page stands loaded, its buttons there, with no game behind them, as a
// slow connection leaves it for a while.
function holdTheGameBack() {
    let letGo;
    const lettingGo = new Promise((resolve) => {
        letGo = resolve;
    });
    window.letTheGameGo = letGo;
    for (const name of ['instantiate', 'instantiateStreaming']) {
        const own = WebAssembly[name];
        WebAssembly[name] = (...args) => lettingGo.then(() => own.apply(WebAssembly, args));
    }
}

test(
    '"Save this game" clicked before the game has started fails at nothing, and saves once it runs',
    async () => {
        const page = await BrowserPage.open({script: holdTheGameBack});
        try {
            await page.page.click('::-p-text(Save this game)');
            assert.equal(await page.frameCount(), 0, 'the game was not held back');
            await page.page.evaluate(() => window.letTheGameGo());
            await page.waitForFrames(10);
            const saved = await saveThisGame(page, scratchFolder());
            const desktop = desktopReplay(saved);
            assert.equal(desktop.status, 0, desktop.errors.join('\n'));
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

// Where the canvas lies on the page, in CSS pixels, its side in device
// pixels, and whether the page is full screen.
function canvasPlace() {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return {
        left: box.left,
        top: box.top,
        side: box.width,
        pixels: canvas.width,
        full: document.fullscreenElement !== null,
    };
}

// The well (the canvas's left half) against what the display shows, read
// back from a screenshot in the page: every pixel of the canvas must be one
// display pixel of its colour, neither stretched nor smoothed by the
// browser, where no panel of the page lies over it. How many display
// pixels differ, the first, and how many lie under the page's panels.
async function wellOnTheDisplay(page) {
    const shot = await page.page.screenshot({encoding: 'base64'});
    return page.page.evaluate(async (png) => {
        const blob = await (await fetch(`data:image/png;base64,${png}`)).blob();
        const bitmap = await createImageBitmap(blob, {colorSpaceConversion: 'none'});
        const board = new OffscreenCanvas(bitmap.width, bitmap.height);
        board.getContext('2d').drawImage(bitmap, 0, 0);
        const display = board.getContext('2d').getImageData(0, 0, bitmap.width, bitmap.height);
        const canvas = document.getElementById('canvas');
        const side = canvas.width;
        const game = canvas.getContext('2d').getImageData(0, 0, side, side).data;
        const ratio = window.devicePixelRatio;
        const box = canvas.getBoundingClientRect();
        const [left, top] = [Math.round(box.left * ratio), Math.round(box.top * ratio)];
        const covered = [...document.querySelectorAll('.panel')]
                            .filter((panel) => getComputedStyle(panel).visibility === 'visible')
                            .map((panel) => panel.getBoundingClientRect())
                            .filter((rect) => rect.width > 0)
                            .map(
                                (rect) => [rect.left, rect.top, rect.right, rect.bottom].map(
                                    (edge) => edge * ratio));
        let differing = 0;
        let first = '';
        let underPanels = 0;
        for (let y = 0; y < side; ++y) {
            for (let x = 0; x < side / 2; ++x) {
                const [dx, dy] = [left + x, top + y];
                if (covered.some(
                        ([l, t, r, b]) => dx >= l - 1 && dx <= r && dy >= t - 1 && dy <= b)) {
                    ++underPanels;
                    continue;
                }
                const shown = (dy * display.width + dx) * 4;
                const drawn = (y * side + x) * 4;
                for (let channel = 0; channel < 3; ++channel) {
                    if (display.data[shown + channel] !== game[drawn + channel]) {
                        first ||= `display pixel (${dx}, ${dy})`;
                        ++differing;
                        break;
                    }
                }
            }
        }
        return {differing, first, underPanels};
    }, shot);
}

test(
    'full screen, by its button and back by F11, fills the screen\'s shorter side, pixel for pixel',
    async () => {
        // In device pixels: a square display, and a wide one of two device
        // pixels to the CSS pixel. The window of 800 × 760 CSS pixels on it
        // leaves the game 540 of them beside the panels' strip.
        const screens = [
            {width: 1400, height: 1400, ratio: 1, windowed: 540, full: {left: 0, top: 0}},
            {width: 2000, height: 1400, ratio: 2, windowed: 1080, full: {left: 150, top: 0}},
        ];
        for (const screen of screens) {
            const page = await BrowserPage.open({screen});
            try {
                await page.page.waitForFunction(
                    (side) => document.getElementById('canvas').width === side, {},
                    screen.windowed);
                await page.waitForMoreFrames(20);
                await page.page.focus('#canvas');
                // Paused: the well holds still while the display is read.
                await page.press('Space');
                await page.waitForMoreFrames(3);
                const windowed = await page.page.evaluate(canvasPlace);
                assert.equal(windowed.side, screen.windowed / screen.ratio);

                await page.page.click('#fullscreen');
                await page.page.waitForFunction(
                    (side) => document.fullscreenElement !== null &&
                        document.getElementById('canvas').width === side,
                    {}, screen.height);
                await page.waitForMoreFrames(3);
                const full = await page.page.evaluate(canvasPlace);
                assert.deepEqual(full, {
                    ...screen.full,
                    side: screen.height / screen.ratio,
                    pixels: screen.height,
                    full: true,
                });
                const well = await wellOnTheDisplay(page);
                assert.equal(well.differing, 0, `${well.first} differs from the game's`);

                await page.press('F11');
                await page.page.waitForFunction(() => document.fullscreenElement === null);
                await page.page.waitForFunction(
                    (side) => document.getElementById('canvas').width === side, {},
                    windowed.pixels);
                assert.deepEqual(await page.page.evaluate(canvasPlace), windowed);
                assert.deepEqual(page.problems, []);
            } finally {
                await page.close();
            }
        }
    });

// Full screen on a square display leaves the panels no strip of their own:
// they stand over the well's top rows, where the pieces come in, and a key
// for the game puts the bar and the keys aside; the pointer brings them
// back.
test('the panels over the game step aside while it is played', async () => {
    const page = await BrowserPage.open({screen: {width: 1400, height: 1400, ratio: 1}});
    try {
        await page.waitForFrames(20);
        await page.page.click('#fullscreen');
        await page.page.waitForFunction(
            () => document.fullscreenElement !== null &&
                document.getElementById('canvas').width === 1400);
        const aside = () => page.page.evaluate(
            () => ['bar', 'keys', 'console'].map(
                (panel) => getComputedStyle(document.getElementById(panel)).visibility));
        assert.deepEqual(await aside(), ['visible', 'visible', 'visible']);

        await page.page.focus('#canvas');
        // Paused: the well holds still while the display is read.
        await page.press('Space');
        await page.waitForMoreFrames(3);
        // The console stays, for the re-binding's prompts.
        assert.deepEqual(await aside(), ['hidden', 'hidden', 'visible']);
        const well = await wellOnTheDisplay(page);
        assert.equal(well.differing, 0, `${well.first} differs from the game's`);

        await page.page.mouse.move(400, 300);
        assert.deepEqual(await aside(), ['visible', 'visible', 'visible']);
        assert.deepEqual(page.problems, []);
    } finally {
        await page.close();
    }
});
