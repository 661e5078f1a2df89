// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Sequences of frame pictures held against each other.

'use strict';

// The pictures with each run of one picture kept once: a frame that changes
// nothing (a lost game's frame draws none) shows the picture before it.
function changes(pictures) {
    return pictures.filter((picture, index) => index === 0 || picture !== pictures[index - 1]);
}

// Where two sequences first part, as text for a failure; empty if they agree.
function firstDifference(seen, wanted) {
    const length = Math.max(seen.length, wanted.length);
    for (let index = 0; index < length; ++index) {
        if (seen[index] !== wanted[index]) {
            return `picture ${index + 1} of ${wanted.length}: ${seen[index]} instead of ${
                wanted[index]}`;
        }
    }
    return '';
}

// The first picture seen that is not one of the wanted ones in their order,
// as text for a failure; empty if every one is, in order.
function firstOutOfOrder(seen, wanted) {
    let at = 0;
    for (let index = 0; index < seen.length; ++index) {
        while (at < wanted.length && wanted[at] !== seen[index]) {
            ++at;
        }
        if (at === wanted.length) {
            return `picture ${index + 1} of ${seen.length}, ${seen[index]}, ` +
                'comes in no later frame';
        }
    }
    return '';
}

module.exports = {
    changes,
    firstDifference,
    firstOutOfOrder
};
