// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs inside the page before any of its scripts. The canvas is read back
// whenever the game paints it (the page's Module.onFramePainted): after
// every frame it shows, with everyFrame (Module.paintEveryFrame: a fast
// replay too, whose frames a player's page paints a few times a second), and
// hashed as the desktop's frame pictures are (64-bit FNV-1a over the
// 640 × 640 pixels, row by row, red, green and blue, each with the low bits
// a 5-6-5 window leaves clear); the hashes are kept in order in
// window.shownFrames, and when each was shown in window.shownAt. A canvas
// at a whole scale N is read at every Nth pixel of every Nth row; one at
// any other side holds no pixel of the game's own, and is kept as 'side N'
// unread (read at fractional places, each frame took the page's thread for
// a second or two, the game's frames and sound starved, and within seconds
// the browser's DevTools connection was gone). Every
// line the game prints is kept in window.gameOutput (standard output) or
// window.gameErrors (standard error), whatever the page does with it, and
// its exit status in window.gameExit. window.firstFrameAt is when the first
// frame was shown, in milliseconds from the start of the page's navigation.

'use strict';

function watchPage(everyFrame) {
    const side = 640;
    const shown = [];
    window.shownFrames = shown;
    window.shownAt = [];
    window.gameOutput = [];
    window.gameErrors = [];
    window.gameExit = null;

    // hash × the FNV prime (2^40 + 435) modulo 2^64, on four 16-bit limbs,
    // lowest first: plain integer work, fast enough to hash every frame.
    function pictureHash(data, width) {
        const scale = width / side;
        let v0 = 0x2325;
        let v1 = 0x8422;
        let v2 = 0x9ce4;
        let v3 = 0xcbf2;
        const add = (byte) => {
            v0 ^= byte;
            let t0 = v0 * 435;
            let t1 = v1 * 435;
            let t2 = v2 * 435 + (v0 << 8);
            const t3 = v3 * 435 + (v1 << 8);
            t1 += t0 >>> 16;
            v0 = t0 & 0xffff;
            t2 += t1 >>> 16;
            v1 = t1 & 0xffff;
            v3 = (t3 + (t2 >>> 16)) & 0xffff;
            v2 = t2 & 0xffff;
        };
        for (let y = 0; y < side; ++y) {
            let at = y * scale * width * 4;
            for (let x = 0; x < side; ++x, at += scale * 4) {
                add(data[at] & 0xf8);
                add(data[at + 1] & 0xfc);
                add(data[at + 2] & 0xf8);
            }
        }
        return [v3, v2, v1, v0].map((limb) => limb.toString(16).padStart(4, '0')).join('');
    }

    // The canvas as the frame left it, read back once the whole frame is on it.
    function frameShown(canvas) {
        if (canvas.width % side !== 0) {
            shown.push(`side ${canvas.width}`);
        } else {
            const context = canvas.getContext('2d');
            const image = context.getImageData(0, 0, canvas.width, canvas.height);
            shown.push(pictureHash(image.data, canvas.width));
        }
        window.shownAt.push(performance.now());
        if (shown.length === 1) {
            window.firstFrameAt = performance.now();
        }
    }

    // The page makes the game's Module; the game's script reads its print,
    // printErr and onExit when it starts, whenever the page set them.
    const watched = new WeakSet();
    function watchModule(module) {
        if (watched.has(module)) {
            return;
        }
        watched.add(module);
        // Read back after every frame: kept in memory rather than on the GPU.
        module.canvas?.getContext('2d', {willReadFrequently : true});
        module.paintEveryFrame = everyFrame;
        const catchers = {
            print: (text, pageOwn) => {
                window.gameOutput.push(text);
                pageOwn && pageOwn(text);
            },
            printErr: (text, pageOwn) => {
                window.gameErrors.push(text);
                pageOwn && pageOwn(text);
            },
            onFramePainted: (unused, pageOwn) => {
                frameShown(module.canvas);
                pageOwn && pageOwn();
            },
            onExit: (status, pageOwn) => {
                window.gameExit = status;
                pageOwn && pageOwn(status);
            },
        };
        // The game's script copies the Module's fields and puts them back:
        // the catcher put back is not the page's own.
        for (const [name, catcher] of Object.entries(catchers)) {
            let pageOwn = module[name];
            const caught = (value) => catcher(value, pageOwn);
            Object.defineProperty(module, name, {
                configurable: true,
                enumerable: true,
                get: () => caught,
                set: (value) => {
                    if (value !== caught) {
                        pageOwn = value;
                    }
                },
            });
        }
    }
    let module;
    Object.defineProperty(window, 'Module', {
        configurable: true,
        get: () => module,
        set: (value) => {
            module = value;
            if (value && typeof value === 'object') {
                watchModule(value);
            }
        },
    });
}

module.exports = {watchPage};
