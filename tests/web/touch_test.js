// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page played by touch, as on a phone or a tablet: real touch events
// through the browser's touch screen. The controls show on a touch screen
// only, beside or below the game and never over it, and follow the device
// as it turns; each moves, turns, drops or pauses as its key does; a held
// control repeats as a held key does; two fingers play at once; a finger
// slides from one control to another; the page holds still under the
// fingers; and a game played by touch alone, saved on the page, replays in
// the desktop game.

'use strict';

const assert = require('node:assert');
const {test} = require('node:test');

const {BrowserPage} = require('./support/browser_page');
const {scratchFolder} = require('./support/desktop_game');
const {Fingers, phoneLandscape, phonePortrait, tabletPortrait} = require('./support/fingers');
const {expectMovesTurnsAndDrops, expectPauseHoldsThePiece} = require('./support/piece_checks');
const {expectSavedGameReplays} = require('./support/played_game');
const {movedAtLeast, pieceCells, wholePiece} = require('./support/well_cells');

// The controls by their accessible names, for each action.
const controls = {
    left: 'Move left',
    right: 'Move right',
    turnLeft: 'Turn counter-clockwise',
    turnRight: 'Turn clockwise',
    soft: 'Soft drop',
    drop: 'Hard drop',
    pause: 'Pause',
};

// Taps the control of an action, as a thumb does: a tap far quicker than a
// frame, and the next a couple of frames later.
function withFingers(page, fingers) {
    return async (action) => {
        await fingers.tap(controls[action]);
        await page.waitForMoreFrames(2);
    };
}

// The game's box and every control's, as the page lays them out, with how
// each control looks.
async function layout(page) {
    return page.page.evaluate(() => {
        const box = (element) => {
            const rect = element.getBoundingClientRect();
            return {left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom};
        };
        return {
            game: box(document.getElementById('canvas')),
            controls: [...document.querySelectorAll('#touch-controls button')]
                          .filter((button) => button.getClientRects().length > 0)
                          .map((button) => ({
                                   name: button.getAttribute('aria-label'),
                                   box: box(button),
                                   looks: getComputedStyle(button).backgroundColor,
                               })),
        };
    });
}

function overlaps(one, other) {
    return one.left < other.right && other.left < one.right && one.top < other.bottom &&
        other.top < one.bottom;
}

// Every control of a thumb's size on the screen `viewport`, below the game
// or beside it (`where`), never over it; the game whole on the screen.
function expectControlsAround(game, shown, viewport, where) {
    const {width, height} = viewport;
    assert.ok(
        game.left >= 0 && game.top >= 0 && game.right <= width && game.bottom <= height,
        `the game stands outside the screen: ${JSON.stringify(game)}`);
    for (const {name, box} of shown) {
        const at = JSON.stringify(box);
        assert.ok(
            box.right - box.left >= 48 && box.bottom - box.top >= 48,
            `${name} is smaller than a thumb: ${at}`);
        assert.ok(
            box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height,
            `${name} stands outside the screen: ${at}`);
        assert.ok(!overlaps(box, game), `${name} lies over the game: ${at}`);
        if (where === 'below') {
            assert.ok(box.top >= game.bottom, `${name} is not below the game: ${at}`);
        } else {
            assert.ok(
                box.right <= game.left || box.left >= game.right,
                `${name} is not beside the game: ${at}`);
        }
    }
}

// A screen of one device pixel to the CSS pixel, where the game takes all the
// room it is given.
function smallPhone(width, height) {
    return {width, height, deviceScaleFactor: 1, isMobile: true, hasTouch: true};
}

const screens = [
    {name: 'a window with mouse and keyboard', viewport: {width: 800, height: 760}, where: null},
    {name: 'a phone held upright', viewport: phonePortrait, where: 'below'},
    {name: 'a phone held sideways', viewport: phoneLandscape, where: 'beside'},
    {name: 'a tablet held upright', viewport: tabletPortrait, where: 'below'},
    {name: 'a small phone held upright', viewport: smallPhone(360, 640), where: 'below'},
    {name: 'a small phone held sideways', viewport: smallPhone(640, 360), where: 'beside'},
];

for (const screen of screens) {
    test(`the touch controls on ${screen.name}`, async () => {
        const page = await BrowserPage.open({viewport: screen.viewport});
        try {
            await page.waitForFrames(1);
            const {game, controls: shown} = await layout(page);
            if (!screen.where) {
                assert.deepEqual(shown, []);
                return;
            }
            assert.deepEqual(
                shown.map((control) => control.name).sort(), Object.values(controls).sort());
            expectControlsAround(game, shown, screen.viewport, screen.where);

            // A held control lights up until it is let go.
            const fingers = await Fingers.on(page);
            const looks = async () =>
                (await layout(page))
                    .controls.find((control) => control.name === controls.soft)
                    .looks;
            const idle = await looks();
            const finger = await fingers.put(controls.soft);
            assert.notEqual(await looks(), idle, 'a held control looks as it did');
            await fingers.lift(finger);
            assert.equal(await looks(), idle, 'a control let go still looks held');
            assert.deepEqual(page.problems, []);
        } finally {
            await page.close();
        }
    });
}

test(
    'a phone turned sideways and back: the controls move beside the game and below it again',
    async () => {
        const page = await BrowserPage.open({viewport: phonePortrait});
        try {
            await page.waitForFrames(1);
            for (const [viewport, where] of [
                     [phoneLandscape, 'beside'], [phonePortrait, 'below']]) {
                await page.page.setViewport(viewport);
                await page.page.waitForFunction(
                    (width) => window.innerWidth === width, {polling: 50}, viewport.width);
                const {game, controls: shown} = await layout(page);
                expectControlsAround(game, shown, viewport, where);
            }
            assert.deepEqual(page.problems, []);
        } finally {
            await page.close();
        }
    });

test('the page holds still under the fingers while a game is played', async () => {
    const page = await BrowserPage.open({viewport: phonePortrait});
    try {
        await page.waitForFrames(1);
        // Every touch on the controls is kept from the browser's own
        // gestures (scrolling, zooming, the long-press menu) ...
        await page.page.evaluate(() => {
            window.touchesLeftToTheBrowser = [];
            for (const type of ['touchstart', 'touchmove', 'touchend', 'contextmenu']) {
                window.addEventListener(type, (event) => {
                    if (!event.defaultPrevented) {
                        window.touchesLeftToTheBrowser.push(type);
                    }
                });
            }
        });
        const fingers = await Fingers.on(page);
        const finger = await fingers.put(controls.left);
        await fingers.slide(finger, controls.soft);
        await page.page.$eval(
            `[aria-label="${controls.soft}"]`,
            (button) => button.dispatchEvent(
                new MouseEvent('contextmenu', {bubbles: true, cancelable: true})));
        await fingers.lift(finger);
        assert.deepEqual(await page.page.evaluate(() => window.touchesLeftToTheBrowser), []);
        // ... and the page itself pans, zooms, selects and reloads on a pull
        // for no finger.
        const stillness = await page.page.evaluate(() => {
            const style = getComputedStyle(document.documentElement);
            const body = getComputedStyle(document.body);
            return [
                style.touchAction, body.touchAction, style.overscrollBehaviorY,
                body.overscrollBehaviorY, body.userSelect
            ];
        });
        assert.deepEqual(stillness, ['none', 'none', 'none', 'none', 'none']);
        assert.deepEqual(page.problems, []);
    } finally {
        await page.close();
    }
});

test('each touch control moves, turns, drops and pauses the piece as its key does', async () => {
    const page = await BrowserPage.open({viewport: phonePortrait});
    try {
        await page.waitForFrames(1);
        const fingers = await Fingers.on(page);
        await expectMovesTurnsAndDrops(page, withFingers(page, fingers));
        await expectPauseHoldsThePiece(page, withFingers(page, fingers));
        assert.deepEqual(page.problems, []);
    } finally {
        await page.close();
    }
});

// The highest row of the piece's cells.
function topRow(cells) { return Math.min(...cells.map(([, row]) => row)); }

test(
    'a held control repeats as a held key; two fingers play at once; a finger slides', async () => {
        const page = await BrowserPage.open({viewport: phonePortrait});
        try {
            await page.waitForFrames(1);
            const fingers = await Fingers.on(page);
            const entered = await wholePiece(page);
            const left = await fingers.put(controls.left);
            await page.waitForMoreFrames(12);
            await fingers.lift(left);
            await page.waitForMoreFrames(2);
            const moved = pieceCells(await page.well(), 20);
            assert.ok(movedAtLeast(entered, moved, -3), `held left: ${entered} to ${moved}`);

            // Soft drop held with one thumb, right with the other: gravity alone
            // takes 20 frames a row.
            const soft = await fingers.put(controls.soft);
            const right = await fingers.put(controls.right);
            await page.waitForMoreFrames(5);
            await fingers.lift(right);
            await fingers.lift(soft);
            await page.waitForMoreFrames(2);
            const both = pieceCells(await page.well(), 20);
            assert.ok(movedAtLeast(moved, both, 2, 19), `held right: ${moved} to ${both}`);
            assert.ok(topRow(both) - topRow(moved) >= 3, `soft drop held: ${moved} to ${both}`);

            // A finger slid onto another control presses that one.
            const slid = await fingers.put(controls.left);
            await fingers.slide(slid, controls.pause);
            await page.page.waitForFunction(
                () => document.title.split(' \u2014 ').includes('paused'), {polling: 50});
            await fingers.lift(slid);
            assert.deepEqual(page.problems, []);
        } finally {
            await page.close();
        }
    });

test('a game played by touch alone, saved on the page, replays in the desktop game', async () => {
    const folder = scratchFolder();
    const page = await BrowserPage.open({viewport: phonePortrait});
    try {
        await page.waitForFrames(1);
        const fingers = await Fingers.on(page);
        const played = [
            'left', 'left', 'turnLeft', 'drop', 'right', 'turnRight', 'right', 'pause', 'pause',
            'drop', 'turnLeft', 'left', 'drop'
        ];
        for (const action of played) {
            await fingers.tap(controls[action]);
            await page.waitForMoreFrames(4);
        }
        const soft = await fingers.put(controls.soft);
        const right = await fingers.put(controls.right);
        await page.waitForMoreFrames(8);
        await fingers.lift(soft);
        await fingers.lift(right);
        await page.waitForMoreFrames(2);
        // A touch on the game brings back the panels the controls sent aside.
        const game = await page.page.$eval('#canvas', (canvas) => {
            const box = canvas.getBoundingClientRect();
            return {x: box.left + box.width / 2, y: box.top + box.height / 2};
        });
        await fingers.tap(game);

        await expectSavedGameReplays(page, folder);
        assert.deepEqual(page.problems, []);
    } finally {
        await page.close();
    }
});
