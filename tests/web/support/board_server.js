// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real chromawell-board, as the test command built it, serving the
// built page and a board of its own in a scratch SQLite file, on a free
// loopback port. Each test starts its own and stops it.

'use strict';

const {spawn} = require('node:child_process');
const path = require('node:path');
const readline = require('node:readline');

const {pageFolder} = require('./browser_page');

// Resolves to {origin, stop()} once the board listens: it says where on its
// first line.
function startBoard(folder) {
    const binary = process.env.CHROMAWELL_BOARD_BINARY;
    if (!binary) {
        throw new Error('CHROMAWELL_BOARD_BINARY names no program: run the test through ctest');
    }
    const board = spawn(
        binary,
        ['--port', '0', '--database', path.join(folder, 'board.sqlite'), '--web', pageFolder],
        {stdio: ['ignore', 'pipe', 'inherit']});
    const ended = new Promise((resolve) => board.on('exit', resolve));
    const stop = () => {
        if (board.exitCode === null && board.signalCode === null) {
            board.kill('SIGTERM');
        }
        return ended;
    };
    return new Promise((resolve, reject) => {
        const lines = readline.createInterface({input: board.stdout});
        lines.once('line', (line) => {
            const listening = /serving (http:\/\/127\.0\.0\.1:\d+)\//.exec(line);
            if (listening) {
                resolve({origin: listening[1], stop});
            } else {
                stop();
                reject(new Error(`chromawell-board said: ${line}`));
            }
        });
        ended.then((status) => reject(new Error(`chromawell-board ended: ${status}`)));
    });
}

module.exports = {startBoard};
