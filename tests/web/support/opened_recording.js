// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A recording handed to the page as a player hands one over: with the file
// picker, or dropped on the page. Either way the page loads again to replay
// it; each resolves once it has.

'use strict';

const fs = require('node:fs');
const path = require('node:path');

async function openWithPicker(page, file) {
    const [chooser] = await Promise.all([
        page.page.waitForFileChooser(),
        page.page.click('::-p-text(Open a recording)'),
    ]);
    await Promise.all([page.page.waitForNavigation({waitUntil: 'load'}), chooser.accept([file])]);
}

// A file dropped on the page, as the browser hands a dragged file over.
async function dropOnPage(page, file) {
    const bytes = fs.readFileSync(file).toString('base64');
    await Promise.all([
        page.page.waitForNavigation({waitUntil: 'load'}),
        page.page.evaluate(
            (name, data) => {
                const binary = atob(data);
                const content = Uint8Array.from(binary, (character) => character.charCodeAt(0));
                const transfer = new DataTransfer();
                transfer.items.add(new File([content], name));
                const canvas = document.getElementById('canvas');
                for (const type of ['dragenter', 'dragover', 'drop']) {
                    canvas.dispatchEvent(new DragEvent(
                        type, {dataTransfer: transfer, bubbles: true, cancelable: true}));
                }
            },
            path.basename(file), bytes),
    ]);
}

module.exports = {
    openWithPicker,
    dropOnPage
};
