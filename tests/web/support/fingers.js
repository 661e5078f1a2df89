// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fingers on a touch screen, as the browser's touch screen reports them:
// real touch events through the DevTools protocol, any number of fingers
// down at once, each put on the page's control of that name (its
// accessible name) or on a point of the page.

'use strict';

// The phone and the tablet the page is played on, held either way.
const phonePortrait = {
    width: 390,
    height: 844,
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true
};
const phoneLandscape = {
    width: 844,
    height: 390,
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true
};
const tabletPortrait = {
    width: 820,
    height: 1180,
    deviceScaleFactor: 2,
    isMobile: true,
    hasTouch: true
};

class Fingers {
    static async on(page) { return new Fingers(page, await page.page.createCDPSession()); }

    constructor(page, session) {
        this.page = page;
        this.session = session;
        this.down = new Map();
        this.nextId = 1;
    }

    // The middle of the control named `label`, in CSS pixels.
    async middleOf(label) {
        return this.page.page.evaluate((name) => {
            const button = document.querySelector(`#touch-controls button[aria-label="${name}"]`);
            const box = button.getBoundingClientRect();
            return {x: box.left + box.width / 2, y: box.top + box.height / 2};
        }, label);
    }

    // The protocol's touchStart and touchMove name every finger down, and
    // its touchEnd the fingers lifted.
    async send(type, fingers) {
        await this.session.send('Input.dispatchTouchEvent', {
            type,
            touchPoints: fingers.map((id) => ({...this.down.get(id), id})),
        });
    }

    // A finger put down on the control `label` (or at a point {x, y}); its
    // name, to lift or slide it by.
    async put(where) {
        const point = typeof where === 'string' ? await this.middleOf(where) : where;
        const finger = this.nextId++;
        this.down.set(finger, point);
        await this.send('touchStart', [...this.down.keys()]);
        return finger;
    }

    async slide(finger, where) {
        this.down.set(finger, typeof where === 'string' ? await this.middleOf(where) : where);
        await this.send('touchMove', [...this.down.keys()]);
    }

    // The other fingers stay down.
    async lift(finger) {
        await this.send('touchEnd', [finger]);
        this.down.delete(finger);
    }

    // Down and up again at once: far quicker than a frame of the game.
    async tap(where) { await this.lift(await this.put(where)); }
}

module.exports = {
    Fingers,
    phonePortrait,
    phoneLandscape,
    tabletPortrait
};
