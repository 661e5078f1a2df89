// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop game beside the page, as the test command built it: recordings
// made by the real desktop frame loop (the soak's scripted player), replayed
// headless, and the picture of every frame of a replay.

'use strict';

const {spawnSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

function built(variable) {
    const file = process.env[variable];
    if (!file) {
        throw new Error(`${variable} names no program: run the test through ctest`);
    }
    return file;
}

function run(program, args) {
    const result = spawnSync(program, args, {encoding: 'utf8', maxBuffer: 1 << 26});
    if (result.error) {
        throw result.error;
    }
    return result;
}

function linesOf(text) { return text.split('\n').filter((line) => line !== ''); }

// A folder of the test's own, removed when the process ends.
function scratchFolder() {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'chromawell-web-'));
    process.on('exit', () => fs.rmSync(folder, {recursive: true, force: true}));
    return folder;
}

// A game the soak's player plays through the desktop's frame loop for the
// seed's frames (rows swept, groups cleared, chains, lost games), recorded
// into `file`. With idle keys, a hand resting on the keyboard presses that
// many keys the game ignores on every other frame: a few hundred bytes a
// frame, hours of play's worth of recording in minutes of frames.
function soakRecording(file, seed, frames, idleKeys = 0) {
    const soak =
        run(built('CHROMAWELL_SOAK_BINARY'),
            [String(seed), String(frames), '0', file, String(idleKeys)]);
    if (soak.status !== 0) {
        throw new Error(`the soak of seed ${seed} failed: ${soak.stderr}`);
    }
    return file;
}

// The desktop game's headless replay: its exit status and console lines.
function desktopReplay(file) {
    const game = run(built('CHROMAWELL_BINARY'), ['--replay', file, '--headless']);
    return {status: game.status, lines: linesOf(game.stdout), errors: linesOf(game.stderr)};
}

// The hash of the picture after every frame of the desktop's replay, frame 1
// first, as chromawell_frame_pictures takes them from its frame loop; with
// options, as those ask (--scaled SIDE RED GREEN BLUE: each frame shown at
// that side by the tests' plain area weighting).
function desktopFramePictures(file, options = []) {
    const pictures = `${file}.pictures`;
    const taken = run(built('CHROMAWELL_FRAME_PICTURES'), [file, pictures, ...options]);
    if (taken.status !== 0) {
        throw new Error(`the desktop did not replay ${file}: ${taken.stderr}`);
    }
    return linesOf(fs.readFileSync(pictures, 'utf8')).map((line) => line.split(' ')[1]);
}

module.exports = {
    scratchFolder,
    soakRecording,
    desktopReplay,
    desktopFramePictures
};
