// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The board of best games, on a page that chromawell-board serves: "Send to
// the board" sends the recording of the game being played (the bytes "Save
// this game" saves) with the player's name, and shows each game the board
// entered with its rank and points, or the board's one-line reason; the
// board itself lists the best games, each with a link that replays it here.
// The board replays every recording before it counts it, so the page sends
// no points of its own.
//
// The board marks the page's files with a Server-Timing entry, which the
// page reads from its own answer: a page served by a static host makes no
// request to a board it does not have, and shows none of this.
//
// Names and reasons come from other players and from the server: they are
// put on the page as text, never as markup.
//
// Loaded after replays.js, which offers the game's recording.

'use strict';

(function() {
const boardMark = 'chromawell-board';
const shownGames = 10;
const longestName = 24;
const frameMilliseconds = 41;

function servedWithABoard() {
    const served = performance.getEntriesByType('navigation')[0];
    return !!served && (served.serverTiming || []).some((entry) => entry.name === boardMark);
}

// The name as the board keeps it (spaces trimmed at both ends, each run of
// them inside made one), or the reason it cannot be sent; the board checks
// it again.
function readName(typed) {
    const name = typed.replace(/[ \u00a0]+/g, ' ').trim();
    if (/[\u0000-\u001f\u007f-\u009f\u2028\u2029]/.test(name)) {
        return {problem: 'The name holds a control character.'};
    }
    const length = Array.from(name).length;
    if (length === 0) {
        return {problem: 'Type a name to send the game with.'};
    }
    if (length > longestName) {
        return {problem: `The name is longer than ${longestName} characters.`};
    }
    return {name};
}

// A game's length as its time at the game's pace: m:ss.
function lengthOf(frames) {
    const seconds = Math.round(frames * frameMilliseconds / 1000);
    return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
}

function replayAddress(game) {
    return `index.html?replay=${encodeURIComponent(`api/games/${game.id}`)}`;
}

function cell(row, text) {
    const made = row.insertCell();
    made.textContent = text;
    return made;
}

function showBoard(table, games) {
    const body = table.tBodies[0];
    body.replaceChildren();
    for (const game of games) {
        const row = body.insertRow();
        cell(row, game.rank);
        cell(row, game.name);
        cell(row, game.points);
        cell(row, lengthOf(game.frames)).title = `${game.frames} frames`;
        cell(row, game.entered.slice(0, 10)).title = game.entered;
        const link = document.createElement('a');
        link.href = replayAddress(game);
        link.textContent = 'replay';
        row.insertCell().appendChild(link);
    }
    table.hidden = games.length === 0;
}

// Resolves to the board's games, best first; rejects if it cannot tell.
function fetchBoard() {
    return fetch(`api/board?top=${shownGames}`, {cache: 'no-store'})
        .then((answer) => {
            if (!answer.ok) {
                throw new Error(`the board answered ${answer.status}`);
            }
            return answer.json();
        })
        .then((board) => board.games);
}

// The board's answer to a recording sent, in a line or one a game entered.
function answerLines(status, answer) {
    if (answer && Array.isArray(answer.games)) {
        const how = answer.already ? 'Already on the board' : 'Entered';
        return answer.games.map(
            (game) => `${how}: ${game.name}, rank ${game.rank}, ${game.points} points (game ${
                game.id}).`);
    }
    if (answer && typeof answer.error === 'string') {
        return [`Refused: ${answer.error}`];
    }
    return [`The board answered ${status} without a reason.`];
}

function sendRecording(name, bytes) {
    return fetch(`api/games?name=${encodeURIComponent(name)}`, {
               method: 'POST',
               headers: {'Content-Type': 'application/octet-stream'},
               body: bytes,
           })
        .then(
            (answer) => answer.json().then(
                (body) => answerLines(answer.status, body), () => answerLines(answer.status, null)))
        .catch(() => ['The board could not be reached.']);
}

function showAnswer(panel, lines) {
    panel.replaceChildren(...lines.map((line) => {
        const item = document.createElement('li');
        item.textContent = line;
        return item;
    }));
}

// The name field keeps its keys from the game, which reads the keys of the
// whole document.
function keepKeysFromTheGame(field) {
    for (const type of ['keydown', 'keyup', 'keypress']) {
        field.addEventListener(type, (event) => event.stopPropagation());
    }
}

function showSending(board) {
    const form = document.getElementById('board-send');
    const field = document.getElementById('board-name');
    const send = document.getElementById('board-send-button');
    const answer = document.getElementById('board-answer');
    const thisGame = window.chromawell.thisGame;
    if (thisGame.replaying) {
        return;
    }
    form.hidden = false;
    keepKeysFromTheGame(field);
    const ready = () => {
        send.disabled = false;
        send.removeAttribute('title');
    };
    if (thisGame.offered) {
        ready();
    } else {
        thisGame.offerWatchers.push(ready);
    }
    form.addEventListener('submit', (event) => {
        event.preventDefault();
        const typed = readName(field.value);
        if (typed.problem) {
            showAnswer(answer, [typed.problem]);
            return;
        }
        const bytes = thisGame.recordingSoFar();
        if (!bytes) {
            showAnswer(answer, ['The game could not copy its recording.']);
            return;
        }
        send.disabled = true;
        showAnswer(answer, ['Sending\u2026 the board replays the game before it answers.']);
        sendRecording(typed.name, bytes)
            .then((lines) => {
                showAnswer(answer, lines);
                return fetchBoard().then((games) => showBoard(board, games), () => {});
            })
            .then(() => {
                send.disabled = false;
            });
    });
}

function showTheBoard() {
    const panel = document.getElementById('board');
    const table = document.getElementById('board-games');
    fetchBoard().then((games) => {
        showBoard(table, games);
        showSending(table);
        panel.hidden = false;
    }, () => {});
}

if (servedWithABoard()) {
    window.addEventListener('load', showTheBoard);
}
})();
