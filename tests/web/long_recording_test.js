// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A recording of hours of play opened on the page replays as a short one
// does: the page keeps it across its reload however long it is, where a tab's
// session storage holds a few megabytes, some four hours of play.

'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {test} = require('node:test');

const {BrowserPage} = require('./support/browser_page');
const {desktopReplay, scratchFolder, soakRecording} = require('./support/desktop_game');
const {openWithPicker} = require('./support/opened_recording');

const folder = scratchFolder();

// Some four hours of play in the bytes they take: a soak run whose resting
// hand presses keys the game ignores, a few hundred bytes a frame. The soak
// played its frames one after another with no wait between them, so even
// at its pace it replays in seconds.
test(
    'a recording of more than 4 MB opened with the file picker replays as on the desktop',
    async () => {
        const long = soakRecording(path.join(folder, 'restless.cwr'), 21, 13000, 96);
        const size = fs.statSync(long).size;
        assert.ok(size > 4 * 1024 * 1024, `only ${size} bytes`);
        const whole = desktopReplay(long);
        assert.equal(whole.status, 0, whole.errors.join('\n'));
        // Not every frame read back: the replay runs at its own speed.
        const page = await BrowserPage.open({watch: false});
        try {
            await page.page.waitForFunction(() => window.chromawell.firstFrameAt !== null);
            await openWithPicker(page, long);
            await page.page.waitForFunction(
                () => window.chromawell.exitStatus !== null, {timeout: 120000, polling: 100});
            const [status, lines] = await page.page.evaluate(
                () => [window.chromawell.exitStatus, window.chromawell.lines]);
            assert.equal(status, 0, lines.slice(-3).join('\n'));
            assert.deepEqual(lines, whole.lines);
            assert.deepEqual(page.problems, []);
        } finally {
            await page.close();
        }
    });
