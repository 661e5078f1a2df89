// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's figures, measured in the installed chromium, headless, on the
// page as scripts/build-web.sh builds it, beside the desktop game's for the
// same work. Run by hand, after the test command has built both:
//     node bench/web/page_bench.js [--phone]
// (--phone: the figures at a phone's size alone).
// What the page transfers (.js and .wasm, compressed as a static server
// compresses them: gzip -9), the time from asking for the page to its first
// frame on a local server, a fast replay of a long recorded game, three
// times (frames a second, and the work of a frame in WebAssembly as a share
// of the 41 ms slot, painting the canvas and the page's own turns apart),
// the audio callback's time as a share of the period of sound it fills, and
// a game played at a phone's size (390 × 844 at 3 device pixels to the CSS
// pixel: the game 1170 device pixels on a side, mixed), each frame's work
// timed from the game's waking to its frame on the canvas, at the
// machine's own speed and with Chromium's CPU slowed four times, as a
// mid-range phone's is.

'use strict';

const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const root = path.resolve(__dirname, '..', '..');
process.env.CHROMAWELL_WEB_PAGE ||= path.join(root, 'build', 'web');
process.env.CHROMAWELL_SOAK_BINARY ||= path.join(root, 'build', 'test', 'tests', 'test_soak');
process.env.CHROMAWELL_BINARY ||= path.join(root, 'build', 'test', 'chromawell');

const {BrowserPage, pageFolder} = require('../../tests/web/support/browser_page');
const {scratchFolder, soakRecording} = require('../../tests/web/support/desktop_game');

const frameSlot = 41;

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

function transferred() {
    let total = 0;
    for (const name
             of ['chromawell.js', 'chromawell.wasm', 'index.html', 'page.js', 'replays.js']) {
        const bytes = fs.readFileSync(path.join(pageFolder, name));
        const compressed = zlib.gzipSync(bytes, {level: 9}).length;
        if (name.startsWith('chromawell.')) {
            total += compressed;
        }
        console.log(`  ${name}: ${(bytes.length / 1024).toFixed(1)} KiB, gzip -9 ${
            (compressed / 1024).toFixed(1)} KiB`);
    }
    console.log(`transfer (.js + .wasm, gzip -9): ${(total / 1024).toFixed(1)} KiB (bound 400 KB)`);
}

async function firstFrame() {
    const times = [];
    for (let load = 0; load < 5; ++load) {
        const page = await BrowserPage.open({script: timeFrames, watch: false});
        await page.page.waitForFunction(() => window.frameEnds.length > 0);
        times.push(await page.page.evaluate(() => window.frameEnds[0]));
        await page.close();
    }
    console.log(
        `first frame after asking for the page: median ${median(times).toFixed(0)} ms ` +
        `(${times.map((time) => time.toFixed(0)).join(', ')})`);
}

// Every painting of the canvas (its end, and its time), the start of the
// first game's frame loop, the game's end and every turn the game gives the page during
// a fast replay (from the message the game posts to the page until it comes
// back) timed.
function timeFrames() {
    window.frameEnds = [];
    window.loopStartedAt = null;
    window.endedAt = null;
    window.painting = 0;
    window.turns = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function(...args) {
        const start = performance.now();
        put.apply(this, args);
        window.painting += performance.now() - start;
    };
    const Channel = window.MessageChannel;
    window.MessageChannel = class extends Channel {
        constructor() {
            super();
            let asked = 0;
            const post = this.port2.postMessage.bind(this.port2);
            this.port2.postMessage = (...args) => {
                asked = performance.now();
                post(...args);
            };
            let handler = null;
            Object.defineProperty(this.port1, 'onmessage', {
                get: () => handler,
                set: (value) => {
                    handler = value;
                    this.port1.addEventListener('message', (event) => {
                        window.turns.push(performance.now() - asked);
                        handler(event);
                    });
                    this.port1.start();
                },
            });
        }
    };
    let module;
    Object.defineProperty(window, 'Module', {
        configurable: true,
        get: () => module,
        set: (value) => {
            // The game's script sets the page's Module again.
            if (value === module) {
                return;
            }
            module = value;
            const {onFramePainted, print, onExit} = value;
            value.onFramePainted = () => {
                window.frameEnds.push(performance.now());
                onFramePainted && onFramePainted();
            };
            value.print = (text) => {
                if (text === 'Entering main loop.' && window.loopStartedAt === null) {
                    window.loopStartedAt = performance.now();
                }
                print && print(text);
            };
            value.onExit = (status) => {
                window.endedAt = performance.now();
                onExit && onExit(status);
            };
        },
    });
}

async function fastReplay(recording, frames) {
    const started = Date.now();
    execFileSync(
        process.env.CHROMAWELL_BINARY, ['--replay', recording, '--headless'], {stdio: 'ignore'});
    const desktopSeconds = (Date.now() - started) / 1000;
    console.log(
        `desktop headless replay: ${(frames / desktopSeconds).toFixed(0)} frames a second, ` +
        `${(desktopSeconds * 1000 / frames / frameSlot * 100).toFixed(3)} % of the slot a frame ` +
        '(process start included)');

    const page = await BrowserPage.open({
        query: '?replay=games/long.cwr&fast',
        extra: {'/games/long.cwr': recording},
        script: timeFrames,
        watch: false,
    });
    await page.page.waitForFunction(
        () => window.chromawell.exitStatus !== null, {timeout: 600000, polling: 200});
    const {frameEnds, painting, turns, loopStartedAt, endedAt} =
        await page.page.evaluate(() => ({
                                     frameEnds: window.frameEnds,
                                     painting: window.painting,
                                     turns: window.turns,
                                     loopStartedAt: window.loopStartedAt,
                                     endedAt: window.endedAt,
                                 }));
    await page.close();
    // A fast replay paints only when the page gets its turn: the frames are
    // the recording's, from the loop's start to the game's end.
    const elapsed = endedAt - loopStartedAt;
    const turnTime = turns.reduce((sum, turn) => sum + turn, 0);
    const work = (elapsed - painting - turnTime) / frames;
    console.log(
        `page fast replay: ${frames} frames in ${elapsed.toFixed(0)} ms: ` +
        `${(frames / elapsed * 1000).toFixed(0)} frames a second (bound 2000); ` +
        `a frame's work in WebAssembly ${(work * 1000).toFixed(1)} us, ` +
        `${(work / frameSlot * 100).toFixed(3)} % of the slot (bound 1 %); ` +
        `${frameEnds.length} paintings of the canvas, ${painting.toFixed(0)} ms in all; ` +
        `${turns.length} turns for the page, ${turnTime.toFixed(0)} ms in all`);
    return {framesASecond: frames / elapsed * 1000, work};
}

// Every chunk of sound the page mixes for the audio thread timed, against
// the span of sound it fills.
function timeAudioCallbacks() {
    window.audioCalls = [];
    const Node = window.AudioWorkletNode;
    window.AudioWorkletNode = class extends Node {
        constructor(context, ...rest) {
            super(context, ...rest);
            const port = this.port;
            let handler = null;
            Object.defineProperty(port, 'onmessage', {
                get: () => handler,
                set: (value) => {
                    port.removeEventListener('message', handler);
                    handler =
                        value && ((event) => {
                            const start = performance.now();
                            value(event);
                            window.audioCalls.push([
                                performance.now() - start, event.data / context.sampleRate * 1000
                            ]);
                        });
                    if (handler) {
                        port.addEventListener('message', handler);
                        port.start();
                    }
                },
            });
        }
    };
}

async function audioCallback() {
    const page = await BrowserPage.open({script: timeAudioCallbacks, watch: false});
    await page.page.waitForFunction(() => window.chromawell.firstFrameAt !== null);
    await page.page.focus('#canvas');
    // Play for a while: moves click, drops land, the music goes on.
    for (let press = 0; press < 80; ++press) {
        await page.press(['a', 'd', 'l', 'w'][press % 4]);
        await new Promise((resolve) => setTimeout(resolve, 120));
    }
    const calls = await page.page.evaluate(() => window.audioCalls);
    await page.close();
    if (calls.length === 0) {
        console.log('audio callback: the sound never ran');
        return;
    }
    const shares = calls.map(([time, period]) => time / period * 100);
    const mean = shares.reduce((sum, share) => sum + share, 0) / shares.length;
    console.log(
        `audio callback: ${calls.length} calls of ${calls[0][1].toFixed(1)} ms of sound, ` +
        `mean ${mean.toFixed(3)} %, median ${median(shares).toFixed(3)} %, ` +
        `worst ${Math.max(...shares).toFixed(3)} % of the period (bound 2 %)`);
}

// Every frame's work, from the game's waking out of its sleep (the
// runtime's timer) to the frame painted on the canvas, which ends it, and
// the painting's own time within it.
function timeFrameWork() {
    window.wakes = [];
    window.frameEnds = [];
    window.paintings = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function(...args) {
        const start = performance.now();
        put.apply(this, args);
        window.paintings.push([start, performance.now() - start]);
    };
    const setTimer = window.setTimeout;
    window.setTimeout = (callback, ...rest) => setTimer((...args) => {
        window.wakes.push(performance.now());
        return callback(...args);
    }, ...rest);
    let module;
    Object.defineProperty(window, 'Module', {
        configurable: true,
        get: () => module,
        set: (value) => {
            if (value === module) {
                return;
            }
            module = value;
            const {onFramePainted} = value;
            value.onFramePainted = () => {
                window.frameEnds.push(performance.now());
                onFramePainted && onFramePainted();
            };
        },
    });
}

const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

// A game played for `seconds` at a phone's size: moves, turns, drops and a
// held soft drop, the glow drifting all the while. Each frame's work is
// from the last wake before its end.
async function phoneFrames(cpuSlowdown, seconds = 30) {
    const page = await BrowserPage.open({viewport: phone, script: timeFrameWork, watch: false});
    if (cpuSlowdown > 1) {
        const session = await page.page.createCDPSession();
        await session.send('Emulation.setCPUThrottlingRate', {rate: cpuSlowdown});
    }
    await page.page.waitForFunction(() => window.frameEnds.length > 10, {timeout: 120000});
    await page.page.focus('#canvas');
    const start = Date.now();
    for (let press = 0; Date.now() - start < seconds * 1000; ++press) {
        const key = ['a', 'd', 'l', 'w', 's', 'p'][press % 6];
        await page.press(key, key === 's' ? 300 : 0);
        await new Promise((resolve) => setTimeout(resolve, 150));
    }
    const {wakes, frameEnds, paintings, side} = await page.page.evaluate(() => ({
        wakes: window.wakes,
        frameEnds: window.frameEnds,
        paintings: window.paintings,
        side: document.getElementById('canvas').width,
    }));
    await page.close();
    const works = [];
    const paints = [];
    let wake = 0;
    for (const end of frameEnds.slice(10)) {
        while (wake + 1 < wakes.length && wakes[wake + 1] < end) {
            ++wake;
        }
        const painted = paintings.filter(([start]) => start >= wakes[wake] && start < end)
                            .reduce((sum, [, time]) => sum + time, 0);
        works.push(end - wakes[wake]);
        paints.push(painted);
    }
    const inSlot = works.filter((work) => work <= frameSlot).length / works.length;
    const work = median(works.map((whole, index) => whole - paints[index]));
    const whole = median(works);
    console.log(
        `at a phone's size (canvas ${side} device pixels), CPU slowed ${cpuSlowdown}x: ` +
        `${works.length} frames; median work in WebAssembly ${work.toFixed(2)} ms, ` +
        `${(work / frameSlot * 100).toFixed(2)} % of the slot (bound 2 %); ` +
        `with the painting ${whole.toFixed(2)} ms, ${(whole / frameSlot * 100).toFixed(2)} %; ` +
        `worst ${Math.max(...works).toFixed(1)} ms; ` +
        `${(inSlot * 100).toFixed(2)} % of frames within their slot (bound 99 % slowed 4x)`);
}

(async () => {
    if (process.argv[2] === '--phone') {
        await phoneFrames(1);
        await phoneFrames(4);
        return;
    }
    transferred();
    await firstFrame();
    const frames = 5000;
    const recording = soakRecording(path.join(scratchFolder(), 'long.cwr'), 21, frames);
    // The machine's load moves single runs by a fifth.
    const runs = [];
    for (let run = 0; run < 3; ++run) {
        runs.push(await fastReplay(recording, frames));
    }
    const work = median(runs.map((result) => result.work));
    console.log(
        `page fast replay, median of ${runs.length}: ` +
        `${median(runs.map((result) => result.framesASecond)).toFixed(0)} frames a second, ` +
        `a frame's work ${(work * 1000).toFixed(1)} us, ` +
        `${(work / frameSlot * 100).toFixed(3)} % of the slot`);
    await audioCallback();
    await phoneFrames(1);
    await phoneFrames(4);
})();
