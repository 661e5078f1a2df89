// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The falling piece as the well shows it: the lit cells of the rows above
// the stack.

'use strict';

// The [column, row] of every lit cell in rows above `floor`.
function pieceCells(well, floor = 12) {
    const cells = [];
    well.slice(0, floor).forEach((cells_, row) => {
        [...cells_].forEach((cell, column) => cell === '#' && cells.push([column, row]));
    });
    return cells;
}

// The lit cells of the rows from the first lit one down to the first dark
// row under it: the piece that has just come in, however high the stack
// stands beneath it, as long as a dark row lies between them.
function enteringPieceCells(well) {
    const cells = [];
    for (const [row, line] of well.entries()) {
        const lit = [...line].flatMap((cell, column) => (cell === '#' ? [[column, row]] : []));
        if (lit.length === 0 && cells.length > 0) {
            break;
        }
        cells.push(...lit);
    }
    return cells;
}

// The piece in flight: the cells of the piece that has just come in, as long
// as it begins above `floor`; none between two pieces, when the highest lit
// cells are those of the piece that has just landed.
function fallingPieceCells(well, floor = 12) {
    const cells = enteringPieceCells(well);
    return cells.length > 0 && Math.min(...cells.map(([, row]) => row)) < floor ? cells : [];
}

function key(cells) { return cells.map(([column, row]) => `${column},${row}`).sort().join(' '); }

// The cells moved by `columns`, and down by whatever gravity did meanwhile
// (at most `fallen` rows), or not at all.
function movedBy(before, after, columns, fallen = 3) {
    for (let rows = 0; rows <= fallen; ++rows) {
        if (key(before.map(([c, r]) => [c + columns, r + rows])) === key(after)) {
            return true;
        }
    }
    return false;
}

// The cells moved sideways by `columns` or further the same way: a key held
// a few frames on a busy machine repeats, as a held key does in the game.
function movedAtLeast(before, after, columns, fallen = 3) {
    const step = Math.sign(columns);
    for (let shift = columns; Math.abs(shift) < 10; shift += step) {
        if (movedBy(before, after, shift, fallen)) {
            return true;
        }
    }
    return false;
}

// The width and height of the cells' bounding box.
function extent(cells) {
    const columns = cells.map(([column]) => column);
    const rows = cells.map(([, row]) => row);
    return [
        Math.max(...columns) - Math.min(...columns) + 1, Math.max(...rows) - Math.min(...rows) + 1
    ];
}

// The shape alone, wherever it stands.
function shapeOf(cells) {
    const left = Math.min(...cells.map(([column]) => column));
    const top = Math.min(...cells.map(([, row]) => row));
    return key(cells.map(([column, row]) => [column - left, row - top]));
}

// The falling piece once all four of its blocks are in the well of the
// page's game, its cells as `cellsOf` finds them in the well.
async function wholePiece(page, cellsOf = pieceCells) {
    for (let tries = 0; tries < 100; ++tries) {
        const cells = cellsOf(await page.well());
        if (cells.length === 4) {
            return cells;
        }
        await page.waitForMoreFrames(1);
    }
    throw new Error('no whole piece falls in the well');
}

module.exports = {
    enteringPieceCells,
    fallingPieceCells,
    pieceCells,
    wholePiece,
    movedBy,
    movedAtLeast,
    extent,
    shapeOf
};
