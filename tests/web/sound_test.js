// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound on the page, where the browser lets it start only at a gesture
// of the player's: the page says so until the first key, the audio runs from
// then on and the game's output (tapped where the page's graph meets the
// speakers) is not silent; m silences it, down to exact zeros, and m again
// brings it back.

'use strict';

const assert = require('node:assert');
const {test} = require('node:test');

const {BrowserPage} = require('./support/browser_page');

// The loudest sample the game's output reaches over `milliseconds`, read from
// the page's analyser every few milliseconds.
async function loudest(page, milliseconds) {
    return page.page.evaluate(async (span) => {
        const analyser = Module.gameAudio.analyser;
        const samples = new Float32Array(analyser.fftSize);
        let peak = 0;
        const end = performance.now() + span;
        while (performance.now() < end) {
            analyser.getFloatTimeDomainData(samples);
            for (const sample of samples) {
                peak = Math.max(peak, Math.abs(sample));
            }
            await new Promise((resolve) => setTimeout(resolve, 20));
        }
        return peak;
    }, milliseconds);
}

// Whether the output's loudest sample over a tenth of a second passes the
// test within the time the game may take to answer a key on a busy machine.
async function soundsWithin(page, wanted) {
    const deadline = Date.now() + 20000;
    while (Date.now() < deadline) {
        if (wanted(await loudest(page, 100))) {
            return true;
        }
    }
    return false;
}

test('the sound starts at the first key, plays the game and m silences it', async () => {
    const page = await BrowserPage.open({autoplay: false});
    try {
        await page.waitForFrames(10);
        assert.equal(await page.page.evaluate(() => chromawell.soundRuns()), false);
        assert.match(
            await page.page.$eval('#message', (element) => element.textContent),
            /first key or click/);

        await page.page.focus('#canvas');
        // A sideways move clicks, and the music plays from the first frame
        // the sound runs.
        await page.press('d');
        await page.page.waitForFunction(() => chromawell.soundRuns(), {timeout: 5000});
        assert.equal(await page.page.$eval('#message', (element) => element.textContent), '');
        const playing = await loudest(page, 1000);
        console.log(`loudest sample while playing: ${playing.toFixed(4)}`);
        assert.ok(playing > 0.01, `the game's output is silent (${playing})`);

        // The fade takes 6 ms and the graph's buffers a few tens more, once
        // the game has read the key: silence is waited for, then held.
        await page.press('m');
        assert.ok(await soundsWithin(page, (peak) => peak === 0), 'm left the output sounding');
        assert.equal(await loudest(page, 1000), 0, 'the output sounded again while muted');

        await page.press('m');
        assert.ok(await soundsWithin(page, (peak) => peak > 0.01), 'm again left the output silent');
        assert.ok((await loudest(page, 1000)) > 0.01, 'the output fell silent again');
        assert.deepEqual(page.problems, []);
    } finally {
        await page.close();
    }
});
