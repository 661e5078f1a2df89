// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A game pad on the page: a pad of the browser's standard layout, scripted
// by the test in place of the browser's own list of pads before any of the
// page's scripts run. Each of its actions does what its key does: the D-pad
// and the stick move one column a press, the face buttons and the shoulders
// turn each their own way, down soft-drops while held, up lands the piece at
// once, Start pauses and resumes; a press that one read of the pads alone
// sees counts as a key pressed and let go within a frame. A held direction
// repeats as a held key does, the stick rests inside its dead zone, a pad
// that goes away lets go of what it held, and a game played with it, saved
// on the page, replays in the desktop game picture for picture.

'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const {test} = require('node:test');

const {BrowserPage} = require('./support/browser_page');
const {desktopFramePictures, desktopReplay, scratchFolder} = require('./support/desktop_game');
const {changes, firstDifference} = require('./support/frames');
const {saveThisGame} = require('./support/played_game');
const {
    enteringPieceCells,
    extent,
    movedAtLeast,
    movedBy,
    pieceCells,
    shapeOf,
    wholePiece
} = require('./support/well_cells');

// The page's list of pads answers with the test's pad, once connected. A
// button or the stick is either held until the test lets go, or pressed for
// a number of reads of the list, whatever the test's own pace: a player's
// press lasts a few frames, and the page reads its pads once a frame, or
// less often while the game's frames overrun their slots on a busy machine.
// How many frames the game showed from the first read of the last press to
// the read that found it let go is kept.
function scriptedPad() {
    const pad = window.testPad = {
        connected: false,
        reads: 0,
        buttons: new Array(17).fill(false),
        presses: new Array(17).fill(0),
        axes: [0, 0, 0, 0],
        stickPress: {across: 0, reads: 0},
        pressedFrom: null,
        lastPressFrames: 0,
    };
    function timePresses() {
        const pressing = pad.presses.some((reads) => reads > 0) || pad.stickPress.reads > 0;
        const frame = window.shownFrames.length;
        if (pressing && pad.pressedFrom === null) {
            pad.pressedFrom = frame;
        } else if (!pressing && pad.pressedFrom !== null) {
            pad.lastPressFrames = frame - pad.pressedFrom;
            pad.pressedFrom = null;
        }
    }
    navigator.getGamepads = () => {
        if (!pad.connected) {
            return [null, null, null, null];
        }
        ++pad.reads;
        timePresses();
        const buttons = pad.buttons.map((held, index) => {
            const pressed = held || pad.presses[index] > 0;
            pad.presses[index] = Math.max(0, pad.presses[index] - 1);
            return {pressed, touched: pressed, value: pressed ? 1 : 0};
        });
        const axes = pad.axes.slice();
        if (pad.stickPress.reads > 0) {
            axes[0] = pad.stickPress.across;
            --pad.stickPress.reads;
        }
        return [{
            id: 'test pad',
            index: 0,
            connected: true,
            mapping: 'standard',
            timestamp: performance.now(),
            buttons,
            axes,
        }];
    };
}

// The standard layout's buttons.
const south = 0;
const east = 1;
const leftShoulder = 4;
const rightShoulder = 5;
const start = 9;
const up = 12;
const down = 13;
const left = 14;
const right = 15;

// A player's quick press: two reads of the pads.
const playersPress = 2;

async function setButton(page, button, pressed) {
    await page.page.evaluate((index, held) => {
        window.testPad.connected = true;
        window.testPad.buttons[index] = held;
    }, button, pressed);
}

async function setStick(page, across) {
    await page.page.evaluate((value) => {
        window.testPad.connected = true;
        window.testPad.axes[0] = value;
    }, across);
}

// Waits until the pads have been read `reads` more times.
async function waitForReads(page, reads) {
    const wanted = reads + await page.page.evaluate(() => window.testPad.reads);
    await page.page.waitForFunction(
        (count) => window.testPad.reads >= count, {timeout: 20000, polling: 10}, wanted);
}

// Once every press has been read to its end and let go, a few frames for
// the game to show what it did; the falling piece's cells then.
async function afterThePresses(page) {
    await page.page.waitForFunction(
        () => window.testPad.presses.every((reads) => reads === 0) &&
            window.testPad.stickPress.reads === 0,
        {timeout: 20000, polling: 10});
    await waitForReads(page, 1);
    await page.waitForMoreFrames(3);
    return enteringPieceCells(await page.well());
}

// A button pressed for `reads` reads of the pads.
async function press(page, button, reads = playersPress) {
    await page.page.evaluate((index, count) => {
        window.testPad.connected = true;
        window.testPad.presses[index] = count;
    }, button, reads);
    return afterThePresses(page);
}

// The stick pushed across (-1 left, 1 right) for `reads` reads of the pads.
async function pushStick(page, across, reads = playersPress) {
    await page.page.evaluate((value, count) => {
        window.testPad.connected = true;
        window.testPad.stickPress = {across: value, reads: count};
    }, across, reads);
    return afterThePresses(page);
}

async function openWithPad() {
    const page = await BrowserPage.open({script: scriptedPad});
    await page.waitForFrames(1);
    await page.page.focus('#canvas');
    return page;
}

// The falling piece's cells turned half round: a piece that looks different
// so (T, L, J) tells a clockwise turn from a counter-clockwise one.
function tellsTurnsApart(cells) {
    return shapeOf(cells) !== shapeOf(cells.map(([column, row]) => [-column, -row]));
}

// The lit cells of the bottom rows of the well.
async function landedCells(page) {
    return (await page.well()).slice(16).join('').split('#').length - 1;
}

const moves = [
    {name: 'D-pad left', act: (page) => press(page, left), columns: -1},
    {name: 'D-pad right', act: (page) => press(page, right), columns: 1},
    {name: 'the stick left', act: (page) => pushStick(page, -1), columns: -1},
    {name: 'the stick right', act: (page) => pushStick(page, 1), columns: 1},
    {name: 'D-pad left, seen by one read', act: (page) => press(page, left, 1), columns: -1},
];

// Each turn is undone by the keyboard's key for the other way.
const turns = [
    {name: 'the lower face button south', button: south, otherWay: 'p'},
    {name: 'the lower face button east', button: east, otherWay: 'l'},
    {name: 'the left shoulder', button: leftShoulder, otherWay: 'p'},
    {name: 'the right shoulder', button: rightShoulder, otherWay: 'l'},
    {name: 'south, seen by one read', button: south, otherWay: 'p', reads: 1},
];

// A held direction repeats from its fifth frame on, as a held key does: a
// press held that long by a busy machine may move the piece further. The
// moves are made on the first piece, in an empty well: every lit cell of it
// is the piece's, however far a busy machine lets it fall meanwhile.
async function expectMoves(page) {
    const wholeWell = 20;
    for (const {name, act, columns} of moves) {
        const before = pieceCells(await page.well(), wholeWell);
        await act(page);
        const after = pieceCells(await page.well(), wholeWell);
        const frames = await page.page.evaluate(() => window.testPad.lastPressFrames);
        const moved = frames < 4 ? movedBy : movedAtLeast;
        assert.ok(
            moved(before, after, columns), `${name}, ${frames} frames: ${before} to ${after}`);
    }
}

async function expectTurns(page) {
    for (const {name, button, otherWay, reads} of turns) {
        const before = enteringPieceCells(await page.well());
        const turned = await press(page, button, reads);
        const [width, height] = extent(before);
        assert.deepEqual(extent(turned), [height, width], `${name}: ${before} to ${turned}`);
        await page.press(otherWay);
        await page.waitForMoreFrames(3);
        const back = enteringPieceCells(await page.well());
        assert.equal(
            shapeOf(back), shapeOf(before),
            `${name}, then ${otherWay}: ${before} to ${turned} to ${back}`);
    }
}

// The top of the lit cells of the well above its bottom rows, where the
// first piece lies.
async function pieceTop(page) {
    return Math.min(...pieceCells(await page.well(), 16).map(([, row]) => row));
}

// Held down, the piece falls a row a frame, where gravity takes a row in
// twenty; let go, it falls by gravity alone.
async function expectSoftDrop(page) {
    await wholePiece(page);
    const entered = await pieceTop(page);
    await setButton(page, down, true);
    await page.waitForMoreFrames(5);
    const held = await pieceTop(page);
    await setButton(page, down, false);
    await waitForReads(page, 1);
    await page.waitForMoreFrames(2);
    const letGo = await pieceTop(page);
    await page.waitForMoreFrames(10);
    const later = await pieceTop(page);
    assert.ok(held - entered >= 3, `down held: from row ${entered} to ${held}`);
    assert.ok(later - letGo <= 1, `down let go: from row ${letGo} to ${later}`);
}

// The piece carried to the wall on the given side and dropped there, so
// that the middle of the well stays clear for the next pieces.
async function dropAside(page, side) {
    const button = side < 0 ? left : right;
    const wall = side < 0 ? 0 : 9;
    await setButton(page, button, true);
    for (let frames = 0;; ++frames) {
        const cells = pieceCells(await page.well());
        if (cells.some(([column]) => column === wall)) {
            break;
        }
        assert.ok(frames < 60, `held ${side < 0 ? 'left' : 'right'} never reached the wall`);
        await page.waitForMoreFrames(1);
    }
    await setButton(page, button, false);
    await press(page, up);
}

test('each action of the pad does what its key does', async () => {
    const page = await openWithPad();
    try {
        await wholePiece(page);
        await expectMoves(page);

        const entered = pieceCells(await page.well());
        await press(page, up);
        assert.equal(await landedCells(page), 4, `up: the piece did not land at once: ${entered}`);
        await expectSoftDrop(page);
        await dropAside(page, -1);

        for (let side = 1;; side = -side) {
            const piece = await wholePiece(page, enteringPieceCells);
            if (tellsTurnsApart(piece)) {
                break;
            }
            await dropAside(page, side);
        }
        await expectTurns(page);

        await press(page, start);
        assert.match(await page.page.title(), /paused/);
        const paused = await page.well();
        await setButton(page, left, true);
        await page.waitForMoreFrames(30);
        assert.deepEqual(await page.well(), paused, 'the paused game moved');
        await setButton(page, left, false);
        await press(page, start);
        assert.doesNotMatch(await page.page.title(), /paused/);
        await page.waitForMoreFrames(30);
        assert.notDeepEqual(await page.well(), paused, 'the piece stands still after the pause');
        assert.deepEqual(page.problems, []);
    } finally {
        await page.close();
    }
});

test('a held direction repeats; the stick rests in its dead zone; a pad gone lets go', async () => {
    const page = await openWithPad();
    try {
        const entered = await wholePiece(page);
        await setStick(page, -0.45);
        await page.waitForMoreFrames(20);
        const resting = pieceCells(await page.well());
        assert.ok(
            movedBy(entered, resting, 0), `the stick at rest moved: ${entered} to ${resting}`);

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
        assert.ok(
            movedBy(released, later, 0),
            `the pad gone, held right goes on: ${released} to ${later}`);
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
            await press(page, button);
            await page.waitForMoreFrames(2);
        }
        await setStick(page, 1);
        await page.waitForMoreFrames(8);
        await setStick(page, 0);
        await page.waitForMoreFrames(2);
        const saved = await saveThisGame(page, folder);
        const shown = await page.shownFrames();
        const replay = desktopReplay(saved);
        assert.equal(replay.status, 0, replay.errors.join('\n'));
        assert.deepEqual(replay.errors, []);
        // Every picture the desktop replay shows, the page showed in turn.
        const pictures = changes(desktopFramePictures(saved));
        assert.equal(firstDifference(changes(shown).slice(0, pictures.length), pictures), '');
        assert.deepEqual(page.problems, []);
    } finally {
        await page.close();
        fs.rmSync(folder, {recursive: true, force: true});
    }
});
