// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Recordings on the page. Every game played here is recorded, as the
// desktop's --record does, into the browser's memory; "Save this game"
// downloads the game so far as a recording file. A recording opened with the
// file picker, dropped on the page or named by index.html?replay=ADDRESS
// (add &fast to skip the waits) is replayed by the game itself, as the
// desktop's --replay does, with its messages in the console panel.
//
// A replay needs a fresh game: the game keeps its sparks, music and glow
// colour from one game to the next, and a recording starts from none of
// them, just as a desktop replay starts a new process. So a recording opened
// on a running page is kept in the page's IndexedDB, which holds a recording
// of any length (the tab's session storage holds a few megabytes, some four
// hours of play), and the page is loaded again; the tab's session storage
// says which recording it opened, so that only this tab replays it. The new
// page replays it once and forgets it, so loading it again (or "Back to
// play") plays afresh.
//
// Loaded after page.js, which makes the Module when the page has loaded and
// then loads the game's script.

'use strict';

(function() {
const folder = '/recordings';
const recordingPath = folder + '/this-game.cwr';
const savedPath = folder + '/saved.cwr';
const pendingKey = 'chromawell.replay';

// The page's own database, apart from the game's folder: the recordings
// opened here on their way to the page that replays them. Runs `use` on its
// store in one transaction; resolves to the result of the request `use`
// returns once the transaction is done.
function inOpenedRecordings(use) {
    return new Promise((resolve, reject) => {
        const opening = indexedDB.open('chromawell-opened-recordings', 1);
        opening.onupgradeneeded = () =>
            opening.result.createObjectStore('recordings', {autoIncrement: true});
        opening.onerror = () => reject(opening.error);
        opening.onsuccess = () => {
            const database = opening.result;
            const settle = (how, value) => {
                database.close();
                how(value);
            };
            try {
                const transaction = database.transaction('recordings', 'readwrite');
                const request = use(transaction.objectStore('recordings'));
                transaction.oncomplete = () => settle(resolve, request.result);
                transaction.onabort = () => settle(reject, transaction.error);
            } catch (error) {
                settle(reject, error);
            }
        };
    });
}

// One recording is on its way at a time: whatever an earlier opening left
// behind (its tab closed before the page came back) goes. Resolves to the
// key it is kept under.
function keepRecording(buffer) {
    return inOpenedRecordings((store) => {
        store.clear();
        return store.add(buffer);
    });
}

// The recording kept under the key, forgotten as it is taken; null if it is
// no longer kept.
function takeKeptRecording(key) {
    return inOpenedRecordings((store) => {
               const reading = store.get(key);
               store.delete(key);
               return reading;
           })
        .then((kept) => (kept ? new Uint8Array(kept) : null), () => null);
}

// A file name the game's messages can show, from a picked file or an
// address: its last part, with only plain characters.
function fileNameOf(name) {
    const last = name.split(/[/\\]/).pop().split(/[?#]/)[0];
    return last.replace(/[^A-Za-z0-9._-]/g, '_').replace(/^\.+/, '') || 'replay.cwr';
}

// A recording no longer kept is not written: the game then says it cannot
// open it, as the desktop does for a missing file.
function takePendingReplay() {
    const pending = sessionStorage.getItem(pendingKey);
    if (pending === null) {
        return null;
    }
    sessionStorage.removeItem(pendingKey);
    const {name, key} = JSON.parse(pending);
    return {name, bytes: takeKeptRecording(key), fast: false};
}

function replayFromAddress(query) {
    const address = query.get('replay');
    if (!address) {
        return null;
    }
    // A recording that cannot be fetched is not written: the game then
    // says it cannot open it, as the desktop does for a missing file.
    const bytes = fetch(address)
                      .then((answer) => (answer.ok ? answer.arrayBuffer() : null))
                      .then((buffer) => (buffer ? new Uint8Array(buffer) : null))
                      .catch(() => null);
    return {name: fileNameOf(address), bytes, fast: query.has('fast')};
}

// Opens a recording: the page is loaded again to replay it.
function open(name, buffer) {
    keepRecording(buffer).then(
        (key) => {
            sessionStorage.setItem(pendingKey, JSON.stringify({name, key}));
            location.assign(location.pathname);
        },
        (error) => {
            const why = error && error.message ? error.message : 'the browser refused';
            Module.printErr(
                `chromawell: ${fileNameOf(name)}: cannot be kept for the replay: ${why}`);
        });
}

function openFile(file) {
    if (file) {
        file.arrayBuffer().then((buffer) => open(file.name, buffer));
    }
}

function download(bytes) {
    const stamp = new Date().toISOString().slice(0, 19).replace(/[-:]/g, '').replace('T', '-');
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = `chromawell-${stamp}.cwr`;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// The game so far, whole frames and the end mark, as the bytes of a file of
// its own; null if the game could not copy it. Asked while the game sleeps
// out a frame. Called directly: a call through the runtime's ccall then
// would wait for the sleeping game to end, and keep it from ending. Once
// the game has ended (Escape), its recording is finished as it is.
function recordingSoFar() {
    if (window.chromawell.exitStatus !== null) {
        return Module.FS.readFile(recordingPath);
    }
    const path = Module.allocateUTF8(savedPath);
    const copied = Module._chromawell_copy_recording(path);
    Module._free(path);
    if (!copied) {
        return null;
    }
    const bytes = Module.FS.readFile(savedPath);
    Module.FS.unlink(savedPath);
    return bytes;
}

function saveThisGame() {
    const bytes = recordingSoFar();
    if (bytes) {
        download(bytes);
    }
}

function button(text, action) {
    const made = document.createElement('button');
    made.type = 'button';
    made.textContent = text;
    made.addEventListener('click', action);
    return made;
}

// "Save this game" waits for a game to save: the game loads and starts a
// while after the page, and says so once it records.
function saveButton() {
    const save = button('Save this game', saveThisGame);
    save.disabled = true;
    save.title = 'Nothing to save yet: the game has not started';
    Module.onRecordingOffered = () => {
        save.disabled = false;
        save.removeAttribute('title');
        thisGame.offered = true;
        thisGame.offerWatchers.forEach((watcher) => watcher());
    };
    return save;
}

function showControls(replaying) {
    const bar = document.getElementById('bar');
    const message = document.getElementById('message');
    const picker = document.createElement('input');
    picker.type = 'file';
    picker.accept = '.cwr';
    picker.id = 'open-recording';
    picker.hidden = true;
    picker.addEventListener('change', () => openFile(picker.files[0]));
    bar.insertBefore(picker, message);
    bar.insertBefore(button('Open a recording\u2026', () => picker.click()), message);
    if (replaying) {
        bar.insertBefore(button('Back to play', () => location.assign(location.pathname)), message);
    } else {
        bar.insertBefore(saveButton(), message);
    }
    document.addEventListener('dragover', (event) => event.preventDefault());
    document.addEventListener('drop', (event) => {
        event.preventDefault();
        openFile(event.dataTransfer.files[0]);
    });
}

// Puts the recording to replay where the game reads it: by its own name
// in the game's folder, so that the game's messages name it as the
// desktop's do for a file in the folder it was started in. The folder is
// read in from IndexedDB before the game starts, which would take away a
// file written earlier; nothing writes the folder out during a replay.
function putForTheGame(replay) {
    Module.addRunDependency('replay');
    replay.bytes.then((bytes) => {
        replay.fetched = bytes;
        Module.removeRunDependency('replay');
    });
    const started = Module.onRuntimeInitialized;
    Module.onRuntimeInitialized = () => {
        if (replay.fetched) {
            Module.FS.writeFile(replay.name, replay.fetched);
        }
        if (started) {
            started();
        }
    };
}

// The game's command line: a recording of every game played here, or
// the replay of one. Set before the page makes the Module.
function chooseArguments(replay) {
    const game = window.chromawell.arguments;
    if (!replay) {
        game.push('--record', recordingPath);
        return;
    }
    game.push('--replay', replay.name);
    if (replay.fast) {
        game.push('--fast');
    }
}

// Runs once the page has made the Module, before the game's script.
function prepareTheGame(replay) {
    Module.preRun.push(() => Module.FS.mkdir(folder));
    if (replay) {
        Module.preRun.push(() => putForTheGame(replay));
    }
}

const replay = takePendingReplay() || replayFromAddress(new URLSearchParams(location.search));
chooseArguments(replay);
// The game being played, for the page's other scripts (board.js): whether
// the page replays instead, whether the game records yet (each of
// offerWatchers is called once it does), and its recording so far.
const thisGame = window.chromawell.thisGame = {
    replaying: replay !== null,
    offered: false,
    offerWatchers: [],
    recordingSoFar,
};
window.addEventListener('load', () => {
    prepareTheGame(replay);
    showControls(replay !== null);
});
})();
