// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page installed and played offline: after one visit it loads and plays
// with no network and nothing served; a new build served takes over whole,
// its chromawell.js with its own chromawell.wasm, and the old build's cache
// goes; the browser finds nothing that keeps the page from being installed.
// Each test serves a copy of the built page of its own, which it changes.

'use strict';

const assert = require('node:assert');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {test} = require('node:test');

const {BrowserPage, pageFolder} = require('./support/browser_page');
const {movedAtLeast, pieceCells} = require('./support/well_cells');

const stampScript = path.resolve(__dirname, '..', '..', 'scripts', 'stamp-web-page.sh');

// A copy of the built page, its worker written for the copy's files.
function copyOfThePage() {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'chromawell-page-'));
    fs.cpSync(pageFolder, folder, {recursive: true});
    execFileSync('bash', [stampScript, folder]);
    return folder;
}

// A WebAssembly custom section: id 0, its size, its name, its bytes. Sizes
// here stay below 128, one byte each.
function customSection(name, text) {
    const body = Buffer.concat([Buffer.from([name.length]), Buffer.from(name), Buffer.from(text)]);
    return Buffer.concat([Buffer.from([0, body.length]), body]);
}

// Makes the copy a build of its own named `build`: the game's script says
// the name when it runs, its WebAssembly carries it in a custom section, and
// the worker is written for the changed files, as a new build's would be.
function markBuild(folder, build) {
    const script = fs.readFileSync(path.join(pageFolder, 'chromawell.js'));
    fs.writeFileSync(
        path.join(folder, 'chromawell.js'),
        Buffer.concat([script, Buffer.from(`\nwindow.scriptBuild = '${build}';\n`)]));
    const game = fs.readFileSync(path.join(pageFolder, 'chromawell.wasm'));
    fs.writeFileSync(
        path.join(folder, 'chromawell.wasm'), Buffer.concat([game, customSection('build', build)]));
    execFileSync('bash', [stampScript, folder]);
}

// Run in the page before its scripts: tells the test which build's script
// and which build's WebAssembly each load of the page put together.
function reportBuilds() {
    const buildOf = (module) => {
        const [section] = WebAssembly.Module.customSections(module, 'build');
        return section ? new TextDecoder().decode(section) : null;
    };
    const told = (result) => {
        // The page's first load comes before the test listens.
        if (window.reportBuild) {
            window.reportBuild({script: window.scriptBuild || null, game: buildOf(result.module)});
        }
        return result;
    };
    const streaming = WebAssembly.instantiateStreaming;
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiateStreaming = (...asked) => streaming(...asked).then(told);
    WebAssembly.instantiate = (...asked) => {
        const made = instantiate(...asked);
        return asked[0] instanceof WebAssembly.Module ? made : made.then(told);
    };
}

// Waits until the page's build is kept whole and its worker serves.
async function workerServes(page) {
    await page.page.waitForFunction(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return !!registration && !!registration.active;
    }, {polling: 50, timeout: 20000});
}

// What the browser complained of, less the tab's icon: the browser fetches
// that itself, past the worker and past the test's network cut, and the host
// no longer has it (one line, and one more in the console's words).
function problemsBesideTheTabIcon(page) {
    const tabIcon = page.problems.filter((line) => /\/icon\.png\b/.test(line));
    let unsaid = tabIcon.length;
    return page.problems.filter((line) => {
        if (tabIcon.includes(line)) {
            return false;
        }
        if (unsaid > 0 && line.startsWith('console error: Failed to load resource: ')) {
            --unsaid;
            return false;
        }
        return true;
    });
}

// Waits until the browser keeps one build only.
async function oneBuildKept(page) {
    await page.page.waitForFunction(
        async () => (await caches.keys()).length === 1, {polling: 50, timeout: 20000});
}

// The piece that falls moves left at the key bound to it.
async function expectPlayable(page) {
    for (let tries = 0; tries < 100; ++tries) {
        const entered = pieceCells(await page.well());
        if (entered.length === 4) {
            await page.press('a');
            await page.waitForMoreFrames(3);
            const moved = pieceCells(await page.well());
            assert.ok(movedAtLeast(entered, moved, -1), `a: ${entered} to ${moved}`);
            return;
        }
        await page.waitForMoreFrames(1);
    }
    throw new Error('no whole piece falls in the well');
}

test('after one visit the page loads and plays with no network at all', async () => {
    const folder = copyOfThePage();
    const page = await BrowserPage.open({folder});
    try {
        await page.waitForFrames(1);
        await workerServes(page);
        // The host has nothing left to serve, and the browser no network.
        fs.rmSync(folder, {recursive: true});
        await page.page.setOfflineMode(true);
        await page.reload();
        await page.waitForFrames(24);
        await expectPlayable(page);
        assert.deepEqual(await page.gameErrors(), []);
        assert.deepEqual(problemsBesideTheTabIcon(page), []);
    } finally {
        await page.close();
        fs.rmSync(folder, {recursive: true, force: true});
    }
});

test('a new build served replaces the old one whole', async () => {
    const folder = copyOfThePage();
    markBuild(folder, 'one');
    const builds = [];
    let newBuildPlays;
    let noNewBuild;
    const newBuildPlayed = new Promise((resolve, reject) => {
        newBuildPlays = resolve;
        noNewBuild = setTimeout(
            () => reject(new Error(`never the new build: ${JSON.stringify(builds)}`)), 60000);
    });
    const page = await BrowserPage.open({folder, script: reportBuilds});
    try {
        await page.page.exposeFunction('reportBuild', (build) => {
            builds.push(build);
            if (build.game === 'two') {
                newBuildPlays();
            }
        });
        await page.reload();
        await page.waitForFrames(1);
        await workerServes(page);
        markBuild(folder, 'two');
        await page.reload();
        await newBuildPlayed;
        await page.waitForFrames(24);
        await expectPlayable(page);
        assert.equal(builds[0].game, 'one');
        // Every load put one build's script with the same build's game.
        for (const build of builds) {
            assert.equal(build.script, build.game, JSON.stringify(builds));
        }
        await oneBuildKept(page);
        assert.deepEqual(page.problems, []);
    } finally {
        clearTimeout(noNewBuild);
        await page.close();
        fs.rmSync(folder, {recursive: true, force: true});
    }
});

test('the browser finds nothing that keeps the page from being installed', async () => {
    const page = await BrowserPage.open();
    try {
        await page.waitForFrames(1);
        await workerServes(page);
        const devtools = await page.page.target().createCDPSession();
        const {installabilityErrors} = await devtools.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, []);
        assert.deepEqual(page.problems, []);
    } finally {
        await page.close();
    }
});
