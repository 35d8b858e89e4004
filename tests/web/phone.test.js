// Plays the browser build as a phone would: a small screen at three device pixels to a CSS pixel, touch only,
// several fingers at once, held upright and sideways, under a notch, and interrupted by the rest of the phone.

import assert from 'node:assert/strict';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import {
  firstFrame, layoutOf, name, nameTyper, openPage, points, server, shots, tapUntilLogged, useSite,
} from './support.js';

useSite();

const sideways = { width: 844, height: 390 };
const phone = (viewport = sideways) => ({ viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true });

/// Fingers on the screen through the browser's own touch input, each with its id. The browser takes the fingers
/// that are down with each start or move, and the ones that are lifted with an end.
function touchscreen(cdp) {
  const down = new Map();
  const send = (type, fingers) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: [...fingers].map(([id, [x, y]]) => ({ id, x, y, radiusX: 3, radiusY: 3, force: 1 })),
  });
  return {
    press: (id, point) => send('touchStart', down.set(id, point)),
    move: (id, point) => send('touchMove', down.set(id, point)),
    lift: (id) => {
      const lifted = [[id, down.get(id)]];
      down.delete(id);
      return send('touchEnd', lifted);
    },
    /// The system takes every finger back.
    cancel: () => {
      down.clear();
      return send('touchCancel', []);
    },
  };
}

/// How different two screenshots are, from 0 to 255 on average over their pixels.
function difference(page, a, b) {
  return page.evaluate(async ([first, second]) => {
    const pixels = async (base64) => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    };
    const [x, y] = [await pixels(first), await pixels(second)];
    let sum = 0;
    for (let i = 0; i < x.length; ++i) sum += Math.abs(x[i] - y[i]);
    return sum / x.length;
  }, [a.toString('base64'), b.toString('base64')]);
}

const stillOverASecond = async (page) => {
  const first = await page.screenshot();
  await page.waitForTimeout(1000);
  return first.equals(await page.screenshot());
};

/// From the title through the name entry to the hub, tapping at the phone's own places for the desktop's points.
async function toTheHub(context, page, log, layout, screenshot) {
  const tap = (point) => () => page.touchscreen.tap(...layout.centred(points[point]));
  await tapUntilLogged(page, log, '0', [tap('closeNotice'), tap('begin'), tap('nameField'),
    nameTyper(context, page, screenshot)]);
}

describe('the browser build on a phone', () => {
  test('plays with touch only: the name by the input method, then the stick and aiming at once', async (t) => {
    const { context, page, log, errors } = await openPage(phone());
    // Whether the text box was focused while the touch on the field was still being handled.
    await page.addInitScript(() => {
      window.focusedWithinTouch = [];
      window.pointersDown = [];
      window.addEventListener('pointerdown', (event) => window.pointersDown.push(event.pointerId));
      let inTouch = false;
      window.addEventListener('pointerdown', () => {
        inTouch = true;
        setTimeout(() => { inTouch = false; });
      }, true);
      document.addEventListener('focusin', (event) => {
        if (event.target.id === 'field') window.focusedWithinTouch.push(inTouch);
      });
    });
    await page.goto(server.url);
    await firstFrame(page);
    const backing = await page.evaluate(() => {
      const canvas = document.getElementById('game');
      return [canvas.width, canvas.height, canvas.clientWidth * 3, canvas.clientHeight * 3];
    });
    assert.deepEqual(backing.slice(0, 2), backing.slice(2).map(Math.round));
    const layout = await layoutOf(page);
    await page.waitForTimeout(1000);
    await page.screenshot({ path: join(shots, 'phone-title.png') });

    await toTheHub(context, page, log, layout, 'phone-name-composing.png');
    assert.equal(await page.evaluate(() => localStorage.getItem('qZ_uname')), name);
    // The box may first have been focused by the game's call, for a field that slid under the finger.
    const view = await page.evaluate(() => ({
      focused: window.focusedWithinTouch.at(-1), active: document.activeElement.id, scroll: [scrollX, scrollY],
      viewport: [visualViewport.offsetLeft, visualViewport.offsetTop, visualViewport.scale],
    }));
    assert.deepEqual(view, { focused: true, active: '', scroll: [0, 0], viewport: [0, 0, 1] });

    const tap = (point) => () => page.touchscreen.tap(...layout.centred(points[point]));
    await tapUntilLogged(page, log, '4', ['firstArea', 'setOut', 'nextSlide', 'nextSlide', 'endTutorial'].map(tap));
    await page.waitForTimeout(1500);
    await page.screenshot({ path: join(shots, 'phone-battle.png') });

    // One thumb on the stick, the other aiming and then on the mode button; a third finger comes and goes.
    const corners = ([x0, y0], [x1, y1]) => ({ x: x0, y: y1, width: x1 - x0, height: y0 - y1 });
    const stick = corners(layout.fromBottomLeft([0, 0]), layout.fromBottomLeft([360, 112]));
    const shot = (clip) => page.screenshot({ clip });
    const fingers = touchscreen(await context.newCDPSession(page));
    const knob = layout.fromBottomLeft([180, 56]);
    const fetched = [];
    page.on('request', (request) => fetched.push(request.url()));
    // What the service worker has kept, the page takes from its cache with no request.
    await page.evaluate(() => {
      window.takenFromCache = [];
      const match = CacheStorage.prototype.match;
      CacheStorage.prototype.match = function (request, ...rest) {
        window.takenFromCache.push(new URL(request, location.href).href);
        return match.call(this, request, ...rest);
      };
    });
    const idle = { stick: await shot(stick) };
    const changed = async (clip, from) => difference(page, from, await shot(clip));
    await fingers.press(1, knob);
    await fingers.move(1, [knob[0] + 60, knob[1]]);
    await fingers.press(2, layout.centred([900, 300]));
    await fingers.move(2, layout.centred([760, 260]));
    await page.waitForTimeout(500);
    const pushed = await shot(stick);
    await page.screenshot({ path: join(shots, 'phone-stick-and-aim.png') });
    await fingers.press(3, layout.centred([640, 200]));
    await page.waitForTimeout(200);
    await fingers.lift(3);
    await fingers.lift(2);
    await fingers.press(4, layout.fromBottomRight([-132, 50]));
    await page.waitForTimeout(100);

    await fingers.lift(4);
    await fingers.move(1, [knob[0] - 60, knob[1]]);
    await page.waitForTimeout(500);
    const moved = { pushed: await difference(page, idle.stick, pushed), pulledBack: await changed(stick, pushed) };
    await page.screenshot({ path: join(shots, 'phone-stick-pulled-back.png') });
    // The system takes the finger back: the stick lets go.
    await fingers.cancel();
    await page.waitForTimeout(500);
    moved.cancelled = await changed(stick, idle.stick);
    // So does a finger whose capture the page loses.
    await fingers.press(5, knob);
    await fingers.move(5, [knob[0] + 60, knob[1]]);
    await page.waitForTimeout(300);
    await page.evaluate(() => {
      const stage = document.getElementById('stage');
      for (const id of window.pointersDown) if (stage.hasPointerCapture(id)) stage.releasePointerCapture(id);
    });
    // The browser tells of the loss with the finger's next move.
    await fingers.move(5, [knob[0] + 70, knob[1]]);
    await page.waitForTimeout(500);
    moved.uncaptured = await changed(stick, idle.stick);
    await fingers.lift(5);
    t.diagnostic(`the stick's picture changed by ${JSON.stringify(moved)}`);
    const resting = Math.max(moved.cancelled, moved.uncaptured);
    assert.ok(moved.pushed > 3 * resting && moved.pulledBack > 3 * resting, JSON.stringify(moved));
    // The mode button answers with its own sound, which the page fetches when it is first played.
    fetched.push(...await page.evaluate(() => window.takenFromCache));
    assert.ok(fetched.some((url) => /\/sounds\/wind_up\.[a-z0-9]+$/.test(url)), 'the mode button was not pressed');

    assert.deepEqual(errors, []);
    await context.close();
  });

  // Headless, a long press raises no menu of its own, so the one that a phone would raise is sent as well. A page
  // that may be zoomed is zoomed by the two fingers here.
  test('neither selects, nor zooms, nor opens a menu under a long press, a double tap or a pinch', async () => {
    const { context, page, errors } = await openPage(phone());
    await page.addInitScript(() => {
      window.menus = [];
      window.addEventListener('contextmenu', (event) => window.menus.push(event.defaultPrevented));
    });
    await page.goto(server.url);
    await firstFrame(page);
    const fingers = touchscreen(await context.newCDPSession(page));
    const middle = [sideways.width / 2, sideways.height / 3];
    await fingers.press(1, middle);
    await page.waitForTimeout(1500);
    await fingers.lift(1);
    for (let tap = 0; tap < 2; ++tap) {
      await fingers.press(1, middle);
      await fingers.lift(1);
      await page.waitForTimeout(60);
    }
    await fingers.press(1, middle);
    await fingers.press(2, [middle[0] + 20, middle[1]]);
    for (let step = 1; step <= 20; ++step) {
      await fingers.move(1, [middle[0] - 10 * step, middle[1]]);
      await fingers.move(2, [middle[0] + 20 + 10 * step, middle[1]]);
    }
    await fingers.lift(1);
    await fingers.lift(2);
    await page.waitForTimeout(500);
    await page.evaluate(() => document.getElementById('game').dispatchEvent(
      new MouseEvent('contextmenu', { bubbles: true, cancelable: true, clientX: 100, clientY: 100 })));
    const after = await page.evaluate(() => ({
      selected: getSelection().toString(), menus: window.menus.length, unprevented: window.menus.filter((prevented) => !prevented).length,
      scale: visualViewport.scale,
      scrolled: [scrollX, scrollY, visualViewport.offsetLeft, visualViewport.offsetTop],
    }));
    assert.deepEqual(after, { selected: '', menus: 1, unprevented: 0, scale: 1, scrolled: [0, 0, 0, 0] });
    assert.deepEqual(errors, []);
    await context.close();
  });

  // The browser's bars go when the full screen comes, and the view grows under the finger, as on a phone.
  test('has the full screen granted when the first finger lifts, and the tap still does what it was aimed at',
    async (t) => {
      const barred = { width: sideways.width, height: sideways.height - 56 };
      const { context, page, log, errors } = await openPage(phone(barred));
      await page.exposeBinding('barsGone', () => page.setViewportSize(sideways));
      await page.addInitScript(() => {
        document.addEventListener('fullscreenchange', () => document.fullscreenElement && window.barsGone());
      });
      await page.goto(server.url);
      await firstFrame(page);
      await page.waitForTimeout(1000);
      const layout = await layoutOf(page);
      const fingers = touchscreen(await context.newCDPSession(page));
      await fingers.press(1, layout.centred(points.closeNotice));
      await page.waitForTimeout(500);
      assert.equal(await page.evaluate(() => !!document.fullscreenElement), false, 'granted before the finger lifted');
      await fingers.lift(1);
      await page.waitForFunction(() => document.fullscreenElement === document.documentElement, null, { timeout: 5000 });
      await page.waitForFunction((height) => innerHeight === height, sideways.height);
      t.diagnostic(`full screen after the tap, the view ${await page.evaluate(() => [innerWidth, innerHeight])}`);

      // The notice is gone: the title's own button is in reach. Were it not, these taps would never get further.
      const grown = await layoutOf(page);
      const tap = (point) => () => page.touchscreen.tap(...grown.centred(points[point]));
      const from = log.length;
      for (let round = 0; round < 60 && !(await page.locator('#field').isVisible()); ++round) {
        await tap(round % 2 ? 'nameField' : 'begin')();
        await page.waitForTimeout(200);
      }
      assert.ok(await page.locator('#field').isVisible(), `the notice stayed: ${log.slice(from).join(' | ')}`);
      assert.deepEqual(errors, []);
      await context.close();
    });

  // Chromium grants a real tap's request; a refusal, as Firefox gives to a window without the focus or Chromium
  // now and then, is made here.
  test('asks again at a later tap while the browser refuses the full screen, and no more once it has it', async () => {
    const { context, page, errors } = await openPage(phone());
    await page.addInitScript(() => {
      window.asked = [];
      const request = Element.prototype.requestFullscreen;
      Element.prototype.requestFullscreen = function (options) {
        window.asked.push(['fullscreen', options?.navigationUI]);
        if (window.asked.length === 1) return Promise.reject(new TypeError('Permissions check failed'));
        return request.call(this, options);
      };
      const lock = screen.orientation.lock;
      screen.orientation.lock = function (orientation) {
        window.asked.push(['lock', orientation]);
        return lock.call(this, orientation);
      };
    });
    await page.goto(server.url);
    await firstFrame(page);
    const asked = [];
    for (let tap = 0; tap < 3; ++tap) {
      await page.touchscreen.tap(sideways.width / 2, 40);
      await page.waitForTimeout(500);
      asked.push(await page.evaluate(() => [window.asked.map(([what]) => what).join(), !!document.fullscreenElement]));
    }
    assert.deepEqual(asked, [['fullscreen,lock', false], ['fullscreen,lock,fullscreen,lock', true],
      ['fullscreen,lock,fullscreen,lock', true]]);
    assert.deepEqual(await page.evaluate(() => window.asked.slice(0, 2)), [['fullscreen', 'hide'], ['lock', 'landscape']]);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('held upright, shows how to turn the phone and stands still until it is turned', async () => {
    const upright = { width: sideways.height, height: sideways.width };
    const { context, page, errors } = await openPage(phone(upright));
    await page.goto(server.url);
    await page.locator('#turn').waitFor({ state: 'visible', timeout: 30000 });
    await page.waitForTimeout(1000);
    await page.screenshot({ path: join(shots, 'phone-upright.png') });
    assert.equal(await page.evaluate(() => performance.getEntriesByName('pelka-first-frame').length), 0);
    for (const [shape, height] of [['3-4', 520], ['9-16', 693], ['9-19.5', 845], ['9-21', 910]]) {
      await page.setViewportSize({ width: upright.width, height });
      await page.waitForTimeout(300);
      await page.screenshot({ path: join(shots, `phone-upright-${shape}.png`) });
    }
    // Turned, it starts; turned back up in play, it stands still again, and goes on when turned once more.
    await page.setViewportSize(sideways);
    await firstFrame(page);
    assert.equal(await page.locator('#turn').isVisible(), false);
    assert.ok(!(await stillOverASecond(page)), 'the title stood still once the phone was turned');
    await page.setViewportSize(upright);
    await page.locator('#turn').waitFor({ state: 'visible' });
    assert.ok(await stillOverASecond(page), 'the game went on while the phone was upright');
    await page.setViewportSize(sideways);
    await page.locator('#turn').waitFor({ state: 'hidden' });
    assert.ok(!(await stillOverASecond(page)), 'the game stood still once the phone was turned back');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('stands still, and silent, while the player is away, and goes on after', async () => {
    const { context, page, errors } = await openPage(phone());
    // The page's own sound, whose context is the engine's.
    await page.addInitScript(() => document.addEventListener('pelka-started', (event) => {
      window.sound = event.detail.sound;
    }, { capture: true }));
    await page.goto(server.url);
    await firstFrame(page);
    await page.touchscreen.tap(sideways.width / 2, 40);
    const away = [
      ['another app', () => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        document.dispatchEvent(new Event('visibilitychange'));
      }, () => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
        document.dispatchEvent(new Event('visibilitychange'));
      }],
      ['a page put away', () => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true })),
        () => window.dispatchEvent(new PageTransitionEvent('pageshow', { persisted: true }))],
      ['a frozen page', () => document.dispatchEvent(new Event('freeze')),
        () => document.dispatchEvent(new Event('resume'))],
      ['a call', () => window.dispatchEvent(new FocusEvent('blur')), () => window.dispatchEvent(new FocusEvent('focus'))],
    ];
    const sound = () => page.evaluate(() => window.sound.context?.state);
    for (const [what, leave, come] of away) {
      assert.ok(!(await stillOverASecond(page)), `the title stood still before ${what}`);
      assert.equal(await sound(), 'running', what);
      await page.evaluate(leave);
      await page.waitForTimeout(200);
      assert.ok(await stillOverASecond(page), `the game went on during ${what}`);
      assert.equal(await sound(), 'suspended', what);
      await page.evaluate(come);
      await page.waitForTimeout(200);
    }
    assert.ok(!(await stillOverASecond(page)), 'the game stood still after the last interruption');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('shows the whole layout inside the safe area at every shape of phone, with every control in reach',
    async () => {
      const inset = { top: 0, right: 0, bottom: 21, left: 47 };
      for (const [shape, width] of [['4-3', 520], ['16-9', 693], ['19.5-9', 845], ['21-9', 910]]) {
        const { context, page, errors } = await openPage(phone({ width, height: 390 }));
        const cdp = await context.newCDPSession(page);
        await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: inset });
        await page.goto(server.url);
        await firstFrame(page);
        const layout = await layoutOf(page);
        const safe = { left: inset.left, top: inset.top, width: width - inset.left - inset.right,
          height: 390 - inset.top - inset.bottom };
        const { box } = layout;
        assert.ok(box.left >= safe.left && box.top >= safe.top && box.left + box.width <= safe.left + safe.width + 0.5 &&
          box.top + box.height <= safe.top + safe.height + 0.5, `${shape}: ${JSON.stringify(box)}`);
        // The settings button sits in the corner nearest the home bar.
        await page.touchscreen.tap(...layout.centred(points.closeNotice));
        await page.waitForTimeout(1000);
        const before = await page.screenshot({ path: join(shots, `phone-${shape}.png`) });
        await page.touchscreen.tap(...layout.fromBottomRight([-134, 70]));
        await page.waitForTimeout(800);
        assert.ok((await difference(page, before, await page.screenshot())) > 10, `${shape}: the settings did not open`);
        assert.deepEqual(errors, [], shape);
        await context.close();
      }
    });
});
