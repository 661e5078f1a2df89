// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Recordings opened on the page, the three ways a player opens one: the file
// picker, a file dropped on the page, and an address in index.html?replay=.
// Each replays at the recorded pace, frame for frame the desktop's, and
// leaves the page ready to play again. A damaged recording gives the
// desktop's one-line message and the page plays on.

'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {before, test} = require('node:test');

const {BrowserPage} = require('./support/browser_page');
const {desktopFramePictures, desktopReplay, scratchFolder, soakRecording} =
    require('./support/desktop_game');
const {changes, firstDifference} = require('./support/frames');
const {dropOnPage, openWithPicker} = require('./support/opened_recording');
const {playSomeFrames, saveThisGame} = require('./support/played_game');

const folder = scratchFolder();
// A game played on the page with real keys, for a few seconds of frames at
// their pace, saved there; the desktop's pictures and lines of its replay.
let recording;
let pictures;
let desktop;

before(async () => {
    const page = await BrowserPage.open();
    try {
        await playSomeFrames(page);
        recording = await saveThisGame(page, folder);
    } finally {
        await page.close();
    }
    pictures = desktopFramePictures(recording);
    desktop = desktopReplay(recording);
});

// The replay has played every frame as the desktop does, at the pace the
// frames were played (41 ms apart), and ended.
async function expectReplayedAsOnTheDesktop(page) {
    assert.equal(await page.waitForExit(), 0, (await page.gameErrors()).join('\n'));
    const times = await page.page.evaluate(() => window.shownAt);
    const frames = pictures.length;
    assert.ok(
        times[times.length - 1] - times[0] >= (frames - 2) * 41 * 0.9,
        `${frames} frames replayed in ${times[times.length - 1] - times[0]} ms`);
    assert.equal(firstDifference(changes(await page.shownFrames()), changes(pictures)), '');
    assert.deepEqual(await page.gameOutput(), desktop.lines);
}

// "Back to play" starts a game that takes the player's keys.
async function expectPlayAgain(page) {
    await Promise.all([
        page.page.waitForNavigation({waitUntil: 'load'}), page.page.click('::-p-text(Back to play)')
    ]);
    await page.waitForFrames(10);
    assert.equal(await page.page.evaluate(() => window.gameExit), null);
    assert.ok((await page.gameOutput()).includes('Entering main loop.'));
}

const ways = [
    ['the file picker', (page) => openWithPicker(page, recording)],
    ['a drop on the page', (page) => dropOnPage(page, recording)],
];

for (const [way, open] of ways) {
    test(`a recording opened with ${way} replays as on the desktop`, async () => {
        const page = await BrowserPage.open();
        try {
            await page.waitForFrames(1);
            await open(page);
            await expectReplayedAsOnTheDesktop(page);
            await expectPlayAgain(page);
            assert.deepEqual(page.problems, []);
        } finally {
            await page.close();
        }
    });
}

test('a recording at the page\'s address replays as on the desktop', async () => {
    const page = await BrowserPage.open(
        {query: '?replay=games/played.cwr', extra: {'/games/played.cwr': recording}});
    try {
        await expectReplayedAsOnTheDesktop(page);
        await expectPlayAgain(page);
        assert.deepEqual(page.problems, []);
    } finally {
        await page.close();
    }
});

// A fast replay hands the page a turn now and then: the page shows its
// pictures while it runs, and the viewer's Escape ends it there, as on the
// desktop, long before its last frame.
test('a fast replay shows its pictures as it runs and Escape ends it', async () => {
    const long = soakRecording(path.join(folder, 'long.cwr'), 21, 20000);
    const whole = desktopReplay(long);
    assert.equal(whole.status, 0, whole.errors.join('\n'));
    const page = await BrowserPage.open({
        query: '?replay=games/long.cwr&fast',
        extra: {'/games/long.cwr': long},
        // Not every frame read back: the replay runs at its own speed.
        watch: false,
        script: countPagePictures,
    });
    try {
        await page.page.waitForFunction(
            () => window.chromawell.lines.includes('Entering main loop.'));
        await page.page.waitForFunction(() => window.pagePictures >= 5);
        await page.press('Escape');
        await page.page.waitForFunction(() => window.chromawell.exitStatus !== null);
        assert.equal(await page.page.evaluate(() => window.chromawell.exitStatus), 0);
        const lines = await page.page.evaluate(() => window.chromawell.lines);
        const played = lines.slice(lines.indexOf('Entering main loop.') - 1, -1);
        assert.ok(
            played.length < whole.lines.length / 2,
            `${played.length} lines of ${whole.lines.length}`);
        assert.deepEqual(played, whole.lines.slice(0, played.length));
        assert.equal(lines[lines.length - 1], 'Exited cleanly');
        assert.deepEqual(page.problems, []);
    } finally {
        await page.close();
    }
});

// Every picture the page draws on the screen, counted in window.pagePictures.
function countPagePictures() {
    window.pagePictures = 0;
    const count = () => {
        ++window.pagePictures;
        requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
}

// One byte of a frame's check changed: the desktop and the page both stop
// at that frame with the same line.
test('a damaged recording gives the desktop\'s message and the page plays on', async () => {
    const bytes = fs.readFileSync(recording);
    bytes[bytes.length - 30] ^= 0x40;
    const damaged = path.join(folder, 'damaged.cwr');
    fs.writeFileSync(damaged, bytes);
    const onDesktop = desktopReplay(damaged);
    assert.equal(onDesktop.status, 3);
    assert.equal(onDesktop.errors.length, 1);
    const message = onDesktop.errors[0].replace(/^chromawell: [^:]*: /, '');

    const page = await BrowserPage.open();
    try {
        await page.waitForFrames(1);
        await openWithPicker(page, damaged);
        assert.equal(await page.waitForExit(), 3);
        const errors = await page.gameErrors();
        assert.deepEqual(errors.map((line) => line.replace(/^chromawell: [^:]*: /, '')), [message]);
        assert.match(errors[0], /^chromawell: [^:]*damaged\.cwr: /);
        const panel = await page.page.evaluate(() => document.body.innerText);
        assert.ok(panel.includes(message), 'the message is not on the page');
        await expectPlayAgain(page);
        assert.deepEqual(page.problems, []);
    } finally {
        await page.close();
    }
});
