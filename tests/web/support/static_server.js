// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A plain static server on a free loopback port, as any static host serves
// the page: the built page's folder, and extra files by name (recordings a
// test hands the page by address). Each test starts its own and stops it.

'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const contentTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.ico': 'image/x-icon',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
};

function typeOf(file) { return contentTypes[path.extname(file)] || 'application/octet-stream'; }

// The file an address names under the folder, or null for one outside it.
function fileUnder(root, address) {
    const name = decodeURIComponent(address.split('?')[0]);
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    return file.startsWith(root + path.sep) ? file : null;
}

// Serves `root`; `extra` maps an address such as '/games/one.cwr' to a file
// on disk. Resolves to {origin, close()}.
function serve(root, extra = {}) {
    const server = http.createServer((request, response) => {
        const address = request.url.split('?')[0];
        const file = extra[address] || fileUnder(path.resolve(root), address);
        fs.readFile(file || '', (error, body) => {
            if (error) {
                response.writeHead(404, {'Content-Type': 'text/plain'});
                response.end('not found');
                return;
            }
            response.writeHead(200, {'Content-Type': typeOf(file), 'Cache-Control': 'no-store'});
            response.end(body);
        });
    });
    return new Promise((resolve) => {
        server.listen(0, '127.0.0.1', () => {
            resolve({
                origin: `http://127.0.0.1:${server.address().port}`,
                close: () => new Promise((done) => server.close(done)),
            });
        });
    });
}

module.exports = {serve};
