// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page on the screens people open it on: a laptop's browser window, a
// phone held upright and sideways, a tablet, a large display. On each the
// whole game is in sight, as large as the desktop's --scale auto makes it
// in the room the page leaves it, counted in the screen's own pixels; no
// panel and no touch control lies over the well or the score; and every
// frame on the canvas is, pixel for pixel, the game's frame scaled by the
// tests' plain area weighting. Resized, turned and zoomed while it plays,
// the page fits the game again at once, and the game goes on: saved, it
// replays in the desktop game.

'use strict';

const assert = require('node:assert');
const {test} = require('node:test');

const {BrowserPage} = require('./support/browser_page');
const {desktopFramePictures, desktopReplay, scratchFolder} = require('./support/desktop_game');
const {firstOutOfOrder} = require('./support/frames');
const {saveThisGame} = require('./support/played_game');

const folder = scratchFolder();

// The page's window in CSS pixels, its device pixels to the CSS pixel, and
// the game's side in device pixels there: the room is the window less the
// panels' strip (260 CSS pixels beside the game in a window wider than
// tall, 150 below it in one taller than wide); 2 × 640 where that fits,
// else the room's shorter side.
const viewports = [
    {name: 'a laptop\'s window', width: 1366, height: 600, ratio: 1, side: 600},
    {name: 'a laptop\'s window at 125 %', width: 1280, height: 620, ratio: 1.25, side: 775},
    {name: 'a phone upright', width: 390, height: 844, ratio: 3, touch: true, side: 1170},
    {name: 'a phone sideways', width: 844, height: 390, ratio: 3, touch: true, side: 1170},
    {name: 'a tablet', width: 820, height: 1180, ratio: 2, side: 1280},
    {name: 'a large display', width: 2560, height: 1440, ratio: 1, side: 1280},
];

function viewportOf({width, height, ratio, touch = false}) {
    return {width, height, deviceScaleFactor: ratio, isMobile: touch, hasTouch: touch};
}

// Where the game lies on the page, and what lies over the page, in CSS
// pixels: the canvas's box and its pixels, and every panel and touch
// control in sight.
function layout() {
    const canvas = document.getElementById('canvas');
    const shown = (element) => {
        const box = element.getBoundingClientRect();
        return getComputedStyle(element).visibility === 'visible' && box.width > 0 &&
            box.height > 0;
    };
    const controls = [...document.querySelectorAll('.panel, #touch-controls button')]
                         .filter(shown)
                         .map((element) => {
                             const box = element.getBoundingClientRect();
                             return {
                                 name: element.id || element.getAttribute('aria-label'),
                                 left: box.left,
                                 top: box.top,
                                 right: box.right,
                                 bottom: box.bottom,
                             };
                         });
    const box = canvas.getBoundingClientRect();
    return {
        canvas: {left: box.left, top: box.top, width: box.width, height: box.height},
        pixels: canvas.width,
        ratio: window.devicePixelRatio,
        controls,
    };
}

// The well and the score (with the chain bar beside it), in the frame's
// own 640 × 640 pixels.
const mustStayInSight = [
    {name: 'the well', left: 0, top: 0, right: 320, bottom: 640},
    {name: 'the score', left: 352, top: 180, right: 548, bottom: 468},
];

function overlaps(one, other) {
    return one.left < other.right && other.left < one.right && one.top < other.bottom &&
        other.top < one.bottom;
}

// What is wrong with the game's place on the page, as text; empty if
// nothing is.
function misplaced(seen, viewport) {
    const faults = [];
    const {canvas, ratio} = seen;
    const near = (a, b) => Math.abs(a - b) < 0.01;
    if (seen.pixels !== viewport.side) {
        faults.push(`the canvas holds ${seen.pixels} pixels, not ${viewport.side}`);
    }
    if (!near(canvas.width * ratio, viewport.side) || !near(canvas.height * ratio, viewport.side)) {
        faults.push(`the canvas is ${canvas.width * ratio} device pixels wide, not ${
            viewport.side}: the browser would stretch it`);
    }
    if (!near(canvas.left * ratio, Math.round(canvas.left * ratio)) ||
        !near(canvas.top * ratio, Math.round(canvas.top * ratio))) {
        faults.push(`the canvas starts between device pixels, at ${canvas.left}, ${canvas.top}`);
    }
    // Against the window set, not the page's: a phone's browser widens its
    // layout to a page wider than the screen.
    if (canvas.left < 0 || canvas.top < 0 || canvas.left + canvas.width > viewport.width + 0.01 ||
        canvas.top + canvas.height > viewport.height + 0.01) {
        faults.push(`the game at ${JSON.stringify(canvas)} is not all in sight`);
    }
    const scale = canvas.width / 640;
    for (const part of mustStayInSight) {
        const onPage = {
            left: canvas.left + part.left * scale,
            top: canvas.top + part.top * scale,
            right: canvas.left + part.right * scale,
            bottom: canvas.top + part.bottom * scale,
        };
        for (const control of seen.controls.filter((control) => overlaps(control, onPage))) {
            faults.push(`${control.name} lies over ${part.name}`);
        }
    }
    return faults.join('; ');
}

// The canvas as it stands between two frames, hashed whole as the
// desktop's frame pictures hash a screen's raw values (64-bit FNV-1a over
// four bytes a pixel: red, green, blue and a zero), to be held against
// chromawell_frame_pictures --scaled SIDE ff ff00 ff0000, the frame shown
// at that side by the tests' plain area weighting.
function canvasHash() {
    const canvas = document.getElementById('canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    // × the FNV prime (2^40 + 435) modulo 2^64, on four 16-bit limbs.
    let v0 = 0x2325;
    let v1 = 0x8422;
    let v2 = 0x9ce4;
    let v3 = 0xcbf2;
    const add = (byte) => {
        v0 ^= byte;
        const t0 = v0 * 435;
        let t1 = v1 * 435;
        let t2 = v2 * 435 + (v0 << 8);
        const t3 = v3 * 435 + (v1 << 8);
        t1 += t0 >>> 16;
        v0 = t0 & 0xffff;
        t2 += t1 >>> 16;
        v1 = t1 & 0xffff;
        v3 = (t3 + (t2 >>> 16)) & 0xffff;
        v2 = t2 & 0xffff;
    };
    for (let at = 0; at < data.length; at += 4) {
        add(data[at]);
        add(data[at + 1]);
        add(data[at + 2]);
        add(0);
    }
    return [v3, v2, v1, v0].map((limb) => limb.toString(16).padStart(4, '0')).join('');
}

// A few moves, a turn and a drop, the canvas looked at after each: frames
// of a piece moving and of the glow drifting on. The looks' hashes.
async function playAFew(page) {
    await page.page.focus('#canvas');
    const looks = [];
    for (const key of ['a', 'l', 'd', 'd', 'w', 'Space']) {
        await page.press(key);
        await page.waitForMoreFrames(3);
        looks.push(await page.page.evaluate(canvasHash));
    }
    return looks;
}

for (const viewport of viewports) {
    test(`on ${viewport.name}, ${viewport.width} x ${viewport.height} at ${
             viewport.ratio}, the whole game is in sight, clear of the panels, exactly scaled`,
         async () => {
             const page = await BrowserPage.open({viewport: viewportOf(viewport)});
             try {
                 await page.waitForFrames(3);
                 // Every look is of a frame before the save, in the saved game.
                 const looks = await playAFew(page);
                 assert.equal(misplaced(await page.page.evaluate(layout), viewport), '');
                 const saved = await saveThisGame(page, folder);
                 const wanted = desktopFramePictures(
                     saved, ['--scaled', String(viewport.side), 'ff', 'ff00', 'ff0000']);
                 assert.equal(firstOutOfOrder(looks, wanted), '');
                 assert.deepEqual(page.problems, []);
             } finally {
                 await page.close();
             }
         });
}

// The canvas's side in device pixels once the game shows it so.
async function waitForSide(page, side) {
    await page.page.waitForFunction(
        (wanted) => document.getElementById('canvas').width === wanted, {timeout: 20000}, side);
    await page.waitForMoreFrames(2);
}

test('resized, turned and zoomed while it plays, the page fits the game again and it plays on',
     async () => {
         const [laptop, , upright, sideways] = viewports;
         const page = await BrowserPage.open({viewport: viewportOf(laptop)});
         try {
             await waitForSide(page, laptop.side);
             // The window made smaller, then the phone turned, then a zoom
             // of 200 % in the laptop's window: 2 × 600 device pixels.
             const zoomed = {...laptop, ratio: 2, side: 1200};
             for (const viewport of [upright, sideways, zoomed]) {
                 await page.page.setViewport(viewportOf(viewport));
                 await waitForSide(page, viewport.side);
                 assert.equal(misplaced(await page.page.evaluate(layout), viewport), '');
                 await playAFew(page);
             }
             const lines = await page.gameOutput();
             assert.equal(lines.filter((line) => line === 'Entering main loop.').length, 1,
                          'the game started again');
             const desktop = desktopReplay(await saveThisGame(page, folder));
             assert.equal(desktop.status, 0, desktop.errors.join('\n'));
             assert.deepEqual(desktop.lines, (await page.gameOutput()).slice(0, desktop.lines.length));
             assert.deepEqual(page.problems, []);
         } finally {
             await page.close();
         }
     });
