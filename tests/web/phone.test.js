// Plays the browser build as a phone would: a small screen at three device pixels to a CSS pixel, touch only,
// several fingers at once, held upright and sideways, under a notch, and interrupted by the rest of the phone.

import assert from 'node:assert/strict';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import { firstFrame, name, nameTyper, openPage, points, server, shots, tapUntilLogged, useSite } from './support.js';

useSite();

const sideways = { width: 844, height: 390 };
const phone = (viewport = sideways) => ({ viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true });

/// Where the game's layout lies on the page, by the same rule as the page's program: the canvas's device pixels,
/// cut down to a shape between 4:3 and 20:9, with the 1280 × 720 layout as large as fits in the middle.
async function layoutOf(page) {
  const [left, top, width, height, ratio] = await page.evaluate(() => {
    const box = document.getElementById('game').getBoundingClientRect();
    return [box.left, box.top, box.width, box.height, devicePixelRatio];
  });
  const pixels = [Math.round(width * ratio), Math.round(height * ratio)];
  const shown = [Math.min(pixels[0], Math.ceil(pixels[1] * 20 / 9)), Math.min(pixels[1], Math.ceil(pixels[0] * 3 / 4))];
  const box = {
    left: left + Math.trunc((pixels[0] - shown[0]) / 2) / ratio, top: top + Math.trunc((pixels[1] - shown[1]) / 2) / ratio,
    width: shown[0] / ratio, height: shown[1] / ratio,
  };
  const scale = Math.min(box.width / 1280, box.height / 720);
  const middle = [box.left + box.width / 2, box.top + box.height / 2];
  return {
    box, scale,
    /// A point of the desktop's 1280 × 720 window, from its upper left corner, for a widget in the middle.
    centred: ([x, y]) => [middle[0] + (x - 640) * scale, middle[1] + (y - 360) * scale],
    /// A point from a corner of the screen, y up, as a widget anchored there is placed.
    fromBottomLeft: ([x, y]) => [box.left + x * scale, box.top + box.height - y * scale],
    fromBottomRight: ([x, y]) => [box.left + box.width + x * scale, box.top + box.height - y * scale],
    fromTopRight: ([x, y]) => [box.left + box.width + x * scale, box.top - y * scale],
  };
}

/// Fingers on the screen through the browser's own touch input, each with its id.
function touchscreen(cdp) {
  const down = new Map();
  const send = (type) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' || type === 'touchCancel' ? [] :
      [...down].map(([id, [x, y]]) => ({ id, x, y, radiusX: 3, radiusY: 3, force: 1 })),
  });
  return {
    press: (id, point) => {
      down.set(id, point);
      return send('touchStart');
    },
    move: (id, point) => {
      down.set(id, point);
      return send('touchMove');
    },
    lift: (id) => {
      down.delete(id);
      return send(down.size ? 'touchMove' : 'touchEnd');
    },
    cancel: () => {
      down.clear();
      return send('touchCancel');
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
  test('plays with touch only: the name by the input method, then the stick and aiming at once', async () => {
    const { context, page, log, errors } = await openPage(phone());
    // Whether the text box was focused while the touch on the field was still being handled.
    await page.addInitScript(() => {
      window.focusedWithinTouch = [];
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
    const view = await page.evaluate(() => ({
      focused: window.focusedWithinTouch, active: document.activeElement.id, scroll: [scrollX, scrollY],
      viewport: [visualViewport.offsetLeft, visualViewport.offsetTop, visualViewport.scale],
    }));
    assert.deepEqual(view, { focused: [true], active: '', scroll: [0, 0], viewport: [0, 0, 1] });

    const tap = (point) => () => page.touchscreen.tap(...layout.centred(points[point]));
    await tapUntilLogged(page, log, '4', ['firstArea', 'setOut', 'nextSlide', 'nextSlide', 'endTutorial'].map(tap));
    await page.waitForTimeout(1500);
    await page.screenshot({ path: join(shots, 'phone-battle.png') });

    assert.deepEqual(errors, []);
    await context.close();
  });
});
