// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A game played on the page with real keys and saved there, as a player
// keeps one: "Save this game" downloads it as a recording file.

'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');

const {desktopReplay} = require('./desktop_game');

// Moves, turns, drops, a soft drop held and a pause, each a few frames
// apart: a few seconds of play.
async function playSomeFrames(page) {
    await page.waitForFrames(1);
    await page.page.focus('#canvas');
    const moves = [
        'a', 'a', 'l', 'w', 'd', 'p', 'd', 'd', 'w', 'Space', 'Space', 'l', 'l', 'a', 'w', 's', 'd',
        'w'
    ];
    for (const key of moves) {
        await page.press(key, key === 's' ? 300 : 0);
        await page.waitForMoreFrames(4);
    }
}

// Clicks "Save this game" and waits for the download; the file's path.
async function saveThisGame(page, folder) {
    const downloads = fs.mkdtempSync(path.join(folder, 'downloads-'));
    const session = await page.page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    await page.page.click('::-p-text(Save this game)');
    for (let waited = 0; waited < 100; ++waited) {
        const done = fs.readdirSync(downloads).filter((name) => name.endsWith('.cwr'));
        if (done.length > 0) {
            return path.join(downloads, done[0]);
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
    throw new Error('"Save this game" downloaded nothing');
}

// Saves the game being played and replays it in the desktop game, which
// must end with status 0, no error, and the lines the page had printed when
// the game was saved: lines printed while it was saved may fall either side
// of it. The saved recording's path.
async function expectSavedGameReplays(page, folder) {
    const linesBefore = await page.gameOutput();
    const saved = await saveThisGame(page, folder);
    const linesAfter = await page.gameOutput();
    const desktop = desktopReplay(saved);
    assert.equal(desktop.status, 0, desktop.errors.join('\n'));
    assert.deepEqual(desktop.errors, []);
    assert.ok(
        desktop.lines.length >= linesBefore.length && desktop.lines.length <= linesAfter.length);
    assert.deepEqual(desktop.lines, linesAfter.slice(0, desktop.lines.length));
    return saved;
}

module.exports = {
    expectSavedGameReplays,
    playSomeFrames,
    saveThisGame
};
