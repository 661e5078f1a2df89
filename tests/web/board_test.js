// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The board of best games on the page. Served by the real chromawell-board,
// a game played on the page with real keys is sent with a name, entered
// with the points its replay banked, listed on the board with its name as
// text, and its link replays it on the page. Served by a static host, the
// page shows none of the board and asks nothing of it.

'use strict';

const assert = require('node:assert');
const {test} = require('node:test');

const {BrowserPage} = require('./support/browser_page');
const {startBoard} = require('./support/board_server');
const {scratchFolder} = require('./support/desktop_game');

// Characters a board keeps in a name that markup would read otherwise.
const markedUpName = 'Ann &amp; "Bo" &lt;i&gt;';

// The points each game banked, as its own lines said them: a game starts at
// "Entering main loop." and banks at each "N points!".
function pointsOfEachGame(lines) {
    const games = [];
    for (const line of lines) {
        if (line === 'Entering main loop.') {
            games.push(0);
        }
        const banked = /^(\d+) points!$/.exec(line);
        if (banked) {
            games[games.length - 1] += Number(banked[1]);
        }
    }
    return games;
}

// Hard drops until the game is lost and the next one begins, then Escape:
// a recording of a lost game and a quit one. Pieces dropped on one another
// fill the well's 20 rows long before the drops run out.
async function loseAGameAndQuit(page) {
    await page.waitForFrames(1);
    await page.page.focus('#canvas');
    const started = async () =>
        (await page.gameOutput()).filter((line) => line === 'Entering main loop.').length;
    for (let drops = 0; await started() < 2; ++drops) {
        assert.ok(drops < 100, 'no game lost after 100 hard drops');
        await page.press('w');
        await page.waitForMoreFrames(4);
    }
    await page.press('Escape');
    assert.equal(await page.waitForExit(), 0);
}

// Types the name in the name field, as it was empty.
async function typeName(page, name) {
    await page.page.$eval('#board-name', (field) => {
        field.value = '';
    });
    await page.page.type('#board-name', name);
}

// Sends the game; the lines of the board's answer as the page shows them,
// and the API's own answer.
async function sendToTheBoard(page) {
    const [answer] = await Promise.all([
        page.page.waitForResponse((response) => response.url().includes('/api/games?')),
        page.page.click('#board-send-button'),
    ]);
    await page.page.waitForFunction(
        () => !/^Sending/.test(document.getElementById('board-answer').textContent), {polling: 50});
    const shown = await page.page.$$eval(
        '#board-answer li', (items) => items.map((item) => item.textContent));
    return {status: answer.status(), body: await answer.json(), shown};
}

// The board's rows as the page shows them, and each row's replay link.
async function boardRows(page) {
    return page.page.$$eval(
        '#board-games tbody tr',
        (rows) => rows.map((row) => ({
                               cells: Array.from(row.cells).map((cell) => cell.textContent),
                               link: row.querySelector('a').getAttribute('href'),
                           })));
}

function visible(page, selector) {
    return page.page.$eval(selector, (element) => element.checkVisibility());
}

// What the browser complained of, less the refusals the test asked for.
function problemsBesideRefusals(page) {
    return page.problems.filter(
        (line) => !/answer 400: .*\/api\/games\?/.test(line) &&
            !/^console error: Failed to load resource: .* 400 /.test(line));
}

test('a game played on the page is sent, entered as replayed, listed and replayed', async () => {
    const folder = scratchFolder();
    const board = await startBoard(folder);
    const page = await BrowserPage.open({origin: board.origin});
    try {
        await page.page.waitForSelector('#board-send', {visible: true});
        assert.equal(await visible(page, '#board-games'), false, 'an empty board lists games');

        // Typed while the game runs: the keys are the field's, not the game's.
        await page.waitForFrames(1);
        await typeName(page, markedUpName);
        await loseAGameAndQuit(page);
        const played = await page.gameOutput();
        const banked = pointsOfEachGame(played);
        assert.equal(banked.length, 2);

        const sent = await sendToTheBoard(page);
        assert.equal(sent.status, 201, JSON.stringify(sent.body));
        assert.deepEqual(sent.body.games.map((game) => game.points), banked);
        assert.deepEqual(
            sent.shown,
            sent.body.games.map(
                (game) => `Entered: ${markedUpName}, rank ${game.rank}, ${
                    game.points} points (game ${game.id}).`));

        await page.page.waitForFunction(
            (count) => document.querySelectorAll('#board-games tbody tr').length === count,
            {polling: 50}, banked.length);
        const rows = await boardRows(page);
        const byRank = sent.body.games.slice().sort((one, other) => one.rank - other.rank);
        assert.deepEqual(
            rows.map((row) => row.cells.slice(0, 3)),
            byRank.map((game) => [String(game.rank), markedUpName, String(game.points)]));
        assert.deepEqual(
            await page.page.$$eval('#board-games b, #board-games i', (found) => found.length), 0);

        // Markup in a name is refused by the board, in its own words.
        await typeName(page, '<b>x</b>');
        const refused = await sendToTheBoard(page);
        assert.equal(refused.status, 400);
        assert.deepEqual(refused.shown, [`Refused: ${refused.body.error}`]);
        assert.equal((await boardRows(page)).length, banked.length);
        assert.deepEqual(problemsBesideRefusals(page), []);

        // Its link replays the recording the board keeps: the same game, line
        // for line.
        await Promise.all([
            page.page.waitForNavigation({waitUntil: 'load'}),
            page.page.click('#board-games tbody tr a'),
        ]);
        assert.equal(await page.waitForExit(), 0, (await page.gameErrors()).join('\n'));
        assert.deepEqual(await page.gameOutput(), played);
        assert.equal(await visible(page, '#board-send'), false, 'a replay offers to send');
        assert.deepEqual(problemsBesideRefusals(page), []);

        // Loaded again, as a player comes back, from the page's kept build.
        await page.page.waitForFunction(
            async () => !!(await navigator.serviceWorker.getRegistration())?.active, {polling: 50});
        await page.page.goto(`${board.origin}/index.html`, {waitUntil: 'load'});
        assert.ok(await page.page.evaluate(() => navigator.serviceWorker.controller !== null));
        await page.page.waitForSelector('#board-games', {visible: true});
        assert.deepEqual(
            (await boardRows(page)).map((row) => row.cells[1]), rows.map((row) => row.cells[1]));
        assert.deepEqual(problemsBesideRefusals(page), []);
    } finally {
        await page.close();
        await board.stop();
    }
});

test('a page served without a board shows none of it and asks nothing of one', async () => {
    const page = await BrowserPage.open();
    try {
        await page.waitForFrames(24);
        assert.equal(await visible(page, '#board'), false);
        assert.equal(await visible(page, '#board-send-button'), false);
        assert.deepEqual(page.problems, []);
    } finally {
        await page.close();
    }
});
