// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The built page in the installed chromium, headless, driven as a player
// drives it: served by a static server of its own, every complaint the
// browser makes kept (console errors, uncaught errors, failed requests, any
// answer of 400 or more), every picture the game shows hashed in order.

'use strict';

const path = require('node:path');
const puppeteer = require('puppeteer-core');

const {serve} = require('./static_server');
const {watchPage} = require('./page_watch');

// The built page, as the test command hands it over.
const pageFolder =
    process.env.CHROMAWELL_WEB_PAGE || path.resolve(__dirname, '..', '..', '..', 'build', 'web');

// Headless, the browser starts any sound at once, whatever its autoplay
// policy says. A player's browser holds it back until a gesture: here every
// audio context starts suspended as it would there, and runs once the page
// resumes it.
function holdSoundUntilAGesture() {
    const Context = window.AudioContext;
    window.AudioContext = class extends Context {
        constructor(...options) {
            super(...options);
            this.suspend();
        }
    };
}

class BrowserPage {
    // Starts the server and the browser and loads the page with the query
    // given. Options: autoplay (sound may start without a gesture; off, it
    // waits for the page to start it at the player's first key or click),
    // extra (files the server serves by address), script (a function run in
    // the page before any of its own scripts), watch (off, frames and lines
    // are not watched: for measuring the page alone; 'painted', the canvas
    // is read back whenever the page paints it, as a player's page does,
    // rather than after every frame), screen (the display the browser runs
    // on, {width, height, ratio} in device pixels and device pixels to the
    // CSS pixel: the page then lies in a window of 800 × 760 on it, which
    // full screen leaves for the whole display), viewport (the page's
    // window as puppeteer sets it: {width, height, deviceScaleFactor,
    // isMobile, hasTouch}), folder (the built page served, build/web unless
    // a test serves a copy of its own), origin (the page served there, by
    // a server the test runs, rather than by a static server of its own).
    static async open({
        query = '',
        autoplay = true,
        extra = {},
        script,
        watch = true,
        screen = null,
        viewport = null,
        folder = pageFolder,
        origin = null,
    } = {}) {
        const server = origin ? {origin, close: async () => {}} : await serve(folder, extra);
        const args = ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'];
        if (screen) {
            args.push(
                '--window-size=800,760',
                `--screen-info={${screen.width}x${screen.height} devicePixelRatio=${
                    screen.ratio}}`);
        }
        const browser = await puppeteer.launch({
            executablePath: '/usr/bin/chromium',
            headless: true,
            args,
            // The game's room, the window less the panels' strip beside it,
            // holds the game at its own side: the canvas holds the game's
            // own 640 × 640 pixels.
            defaultViewport: screen ? null : viewport || {width: 1000, height: 640},
        });
        const opened = new BrowserPage(server, browser, await browser.newPage());
        opened.watch = watch;
        if (!autoplay) {
            await opened.page.evaluateOnNewDocument(holdSoundUntilAGesture);
        }
        if (script) {
            await opened.page.evaluateOnNewDocument(script);
        }
        await opened.load(query);
        return opened;
    }

    constructor(server, browser, page) {
        this.server = server;
        this.browser = browser;
        this.page = page;
        this.problems = [];
        page.on('console', (message) => {
            if (message.type() === 'error') {
                this.problems.push(`console error: ${message.text()}`);
            }
        });
        page.on(
            'pageerror',
            (error) => this.problems.push(`page error: ${error.stack || error.message}`));
        page.on(
            'requestfailed',
            (request) => this.problems.push(
                `request failed: ${request.url()} ${request.failure().errorText}`));
        page.on('response', (response) => {
            if (response.status() >= 400) {
                this.problems.push(`answer ${response.status()}: ${response.url()}`);
            }
        });
    }

    // Loads the page, frames and lines watched from its first script on, in
    // every later load too.
    async load(query) {
        if (this.watch) {
            await this.page.evaluateOnNewDocument(watchPage, this.watch !== 'painted');
        }
        await this.page.goto(`${this.server.origin}/index.html${query}`, {waitUntil: 'load'});
    }

    async reload() { await this.page.reload({waitUntil: 'load'}); }

    // The hashes of the pictures shown so far, in order.
    async shownFrames() { return this.page.evaluate(() => window.shownFrames.slice()); }

    // The lines the game has printed so far: standard output, or standard
    // error.
    async gameOutput() { return this.page.evaluate(() => window.gameOutput.slice()); }

    async gameErrors() { return this.page.evaluate(() => window.gameErrors.slice()); }

    // Waits until the game has ended; its exit status.
    async waitForExit(timeout = 60000) {
        await this.page.waitForFunction(() => window.gameExit !== null, {timeout, polling: 50});
        return this.page.evaluate(() => window.gameExit);
    }

    async frameCount() { return this.page.evaluate(() => window.shownFrames.length); }

    // Waits until the game has shown `count` pictures in all.
    async waitForFrames(count, timeout = 20000) {
        await this.page.waitForFunction(
            (wanted) => window.shownFrames.length >= wanted, {timeout, polling: 20}, count);
    }

    // Waits until `frames` more pictures have been shown.
    async waitForMoreFrames(frames, timeout = 20000) {
        await this.waitForFrames((await this.frameCount()) + frames, timeout);
    }

    // The canvas as the game drew it: the game's 640 × 640 pixels, [red,
    // green, blue] each, row by row, each read where the middle of its
    // square falls. At a whole scale that is its colour; at a mixed one a
    // pixel on a colour's edge may show the mix.
    async picture() {
        const pixels = await this.page.evaluate(() => {
            const canvas = document.getElementById('canvas');
            const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
            const scale = canvas.width / 640;
            let text = '';
            for (let y = 0; y < 640; ++y) {
                for (let x = 0; x < 640; ++x) {
                    const at = (Math.floor((y + 0.5) * scale) * canvas.width +
                                Math.floor((x + 0.5) * scale)) *
                        4;
                    text +=
                        String.fromCharCode(image.data[at], image.data[at + 1], image.data[at + 2]);
                }
            }
            return btoa(text);
        });
        return Buffer.from(pixels, 'base64');
    }

    // The well as the canvas shows it: 20 rows of 10 cells, '#' where a
    // block is, '.' where the cell is black or shows only the dim guide
    // under the falling piece. A block lights most of its cell brightly in
    // its colour; a spark flying over a cell lights a few pixels at most.
    async well() {
        const pixels = await this.picture();
        const rows = [];
        for (let row = 0; row < 20; ++row) {
            let cells = '';
            for (let column = 0; column < 10; ++column) {
                let bright = 0;
                for (let y = row * 32 + 4; y < row * 32 + 28; ++y) {
                    for (let x = column * 32 + 4; x < column * 32 + 28; ++x) {
                        const at = (y * 640 + x) * 3;
                        bright +=
                            Math.max(pixels[at], pixels[at + 1], pixels[at + 2]) >= 96 ? 1 : 0;
                    }
                }
                cells += bright >= 100 ? '#' : '.';
            }
            rows.push(cells);
        }
        return rows;
    }

    // Real key presses, as the player's keyboard sends them.
    async press(key, holdMilliseconds = 0) {
        await this.page.keyboard.down(key);
        if (holdMilliseconds > 0) {
            await new Promise((resolve) => setTimeout(resolve, holdMilliseconds));
        }
        await this.page.keyboard.up(key);
    }

    async close() {
        await this.browser.close();
        await this.server.close();
    }
}

module.exports = {
    BrowserPage,
    pageFolder
};
