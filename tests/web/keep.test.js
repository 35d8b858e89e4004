// The save in the browser's storage: the browser asked to keep it for good once it holds the player's name, and
// the player told once, in the game, how to keep it where the browser may still clear it.

import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';

import {
  firstFrame, layoutOf, nameTyper, openPage, points, server, shots, tapUntilLogged, useSite,
} from './support.js';

useSite();

const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const toldKey = 'qZ_keepingtold';

/// Records each call of the browser's own `persist()` and what it answered, with whether the save held a name and
/// the page was in the full screen then.
function watchPersist() {
  window.persistCalls = [];
  const persist = StorageManager.prototype.persist;
  StorageManager.prototype.persist = async function () {
    const call = { named: Boolean(localStorage.getItem('qZ_uname')), screen: Boolean(document.fullscreenElement),
      activated: navigator.userActivation.isActive };
    window.persistCalls.push(call);
    call.answer = await persist.call(this);
    return call.answer;
  };
}

const stored = (page) => page.evaluate(() => Object.fromEntries(Object.keys(localStorage).map((key) => [key, localStorage.getItem(key)])));

/// How much of the middle of the screen's top edge, where the notice hangs, is the pale paper of its card, from 0
/// to 1. The title and the hub have none there.
async function paperAtTheTop(page) {
  const shot = await page.screenshot({ clip: { x: 272, y: 4, width: 300, height: 24 } });
  return page.evaluate(async (base64) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
    const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const { data } = context.getImageData(0, 0, bitmap.width, bitmap.height);
    let paper = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] > 235 && data[i + 1] > 225 && data[i + 2] > 200) ++paper;
    return paper / (data.length / 4);
  }, shot.toString('base64'));
}

/// What the browser was asked and what it answered: whether the page had a player's action to show, and the answer.
const askedNow = 'window.persistCalls.map(({ activated, answer }) => [activated, answer])';

/// Looks into the page as Playwright's own evaluations do, but with no user activation, which they give.
async function quietLook(context, page) {
  const cdp = await context.newCDPSession(page);
  const value = async (expression) =>
    (await cdp.send('Runtime.evaluate', { expression, returnByValue: true, userGesture: false })).result.value;
  return {
    value,
    until: async (expression) => {
      for (let tries = 0; tries < 300; ++tries) {
        if (await value(expression).catch(() => false)) return;
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      assert.fail(`never: ${expression}`);
    },
  };
}

/// From the title through the name entry to the hub, by touch at the phone's own places.
async function toTheHub(context, page, log) {
  const layout = await layoutOf(page);
  await tapUntilLogged(page, log, '0', [...['closeNotice', 'begin', 'nameField'].map((point) =>
    () => page.touchscreen.tap(...layout.centred(points[point]))), nameTyper(context, page)]);
}

test('asks to keep the save once it holds a name, and says once ever how to keep it where the browser may clear it',
  async (t) => {
    const { context, page, log, errors } = await openPage(phone);
    await page.addInitScript(watchPersist);
    await page.goto(server.url);
    await firstFrame(page);
    // What the game stores as it starts holds nothing of the player's: the browser is not asked for it.
    await page.touchscreen.tap(10, 380);
    await page.waitForTimeout(1500);
    assert.ok(Object.keys(await stored(page)).some((key) => key.startsWith('qZ_systemdata')));
    assert.deepEqual(await page.evaluate(() => window.persistCalls), []);
    const bare = await paperAtTheTop(page);
    // The name is the first thing worth keeping. A headless Chromium with a fresh profile has no reason to keep the
    // site's storage, and says no; the game then tells the player.
    await toTheHub(context, page, log);
    await page.waitForFunction((key) => localStorage.getItem(key) === '1', toldKey, { timeout: 10000 });
    const first = await page.evaluate(() => window.persistCalls);
    assert.ok(first.length > 0 && first.every(({ named, answer }) => named && answer === false), JSON.stringify(first));
    await page.waitForTimeout(1500);
    await page.screenshot({ path: join(shots, 'keeping-notice.png') });
    const shown = await paperAtTheTop(page);
    assert.ok(log.includes('the browser keeps the save until the device runs short of space'), log.join(' | '));

    // Reloaded, and looked at only with no user activation of the driver's own, the page asks at once, since a save
    // is there, and once more at the player's first tap that does not ask for the full screen; nothing that was
    // kept is lost, and no one is told again.
    const kept = await stored(page);
    const look = await quietLook(context, page);
    await page.reload({ waitUntil: 'commit' });
    await look.until('window.persistCalls?.length > 0');
    await look.until('performance.getEntriesByName("pelka-first-frame").length > 0');
    await page.waitForTimeout(1000);
    const bareAgain = await paperAtTheTop(page);
    await page.touchscreen.tap(10, 380);
    await look.until('document.fullscreenElement !== null');
    await page.waitForTimeout(500);
    assert.deepEqual(await look.value(askedNow), [[false, false]], 'asked in the tap that asks for the full screen');
    await page.touchscreen.tap(10, 380);
    await look.until('window.persistCalls.length > 1');
    assert.deepEqual(await look.value(askedNow), [[false, false], [true, false]]);
    await page.waitForTimeout(2000);
    const after = await stored(page);
    for (const key of Object.keys(kept)) assert.ok(key in after, `${key} was lost`);
    assert.equal(after.qZ_uuid, kept.qZ_uuid);
    assert.equal(after[toldKey], '1');
    const again = await paperAtTheTop(page);
    t.diagnostic(`paper at the top: ${[bare, shown, bareAgain, again].map((share) => share.toFixed(2)).join(', ')}`);
    assert.ok(shown > 0.4 && bare < 0.1 && bareAgain < 0.1 && again < 0.1, 'told twice, or never');
    assert.deepEqual(errors, []);
    await context.close();
  });

// Chromium as Firefox on a phone says it is, with the prompt that Firefox shows left open, as a player may leave it.
test('where the browser asks the player, asks only out of the full screen, and tells the game if no answer comes',
  async () => {
    const firefox = 'Mozilla/5.0 (Android 14; Mobile; rv:153.0) Gecko/153.0 Firefox/153.0';
    const { context, page, log, errors } = await openPage({ ...phone, userAgent: firefox });
    await page.addInitScript(() => {
      StorageManager.prototype.persist = () => new Promise(() => {});
    });
    await page.addInitScript(watchPersist);
    await page.goto(server.url);
    await firstFrame(page);
    await toTheHub(context, page, log);
    await page.waitForTimeout(1000);
    // The name came in the full screen, which the first tap asked for.
    assert.deepEqual(await page.evaluate(() => [Boolean(document.fullscreenElement), window.persistCalls]), [true, []]);

    // Out of it, the browser is asked at once; the next tap asks for the full screen again.
    await page.evaluate(() => document.exitFullscreen());
    await page.waitForFunction(() => window.persistCalls.length > 0);
    assert.deepEqual(await page.evaluate(() => window.persistCalls.map(({ named, screen }) => [named, screen])),
      [[true, false]]);
    await page.touchscreen.tap(10, 380);
    await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });

    // Unanswered, the game learns meanwhile that the save is not kept for good, and tells the player how to keep it.
    await page.waitForFunction((key) => localStorage.getItem(key) === '1', toldKey, { timeout: 20000 });
    assert.ok(log.includes('the browser keeps the save until the device runs short of space, unless the player ' +
      'allows it for good'), log.join(' | '));
    await page.waitForTimeout(1500);
    await page.screenshot({ path: join(shots, 'keeping-notice-when-asked.png') });
    assert.ok((await paperAtTheTop(page)) > 0.4, 'no notice came down');
    assert.equal(await page.evaluate(() => window.persistCalls.length), 1, 'asked again');
    assert.deepEqual(errors, []);
    await context.close();
  });

test('where the browser grants to keep the storage, says nothing', async () => {
  const { context, page, log, errors } = await openPage(phone);
  const { targetInfo } = await (await context.newCDPSession(page)).send('Target.getTargetInfo');
  const cdp = await context.browser().newBrowserCDPSession();
  await cdp.send('Browser.grantPermissions', {
    origin: new URL(server.url).origin, permissions: ['durableStorage'], browserContextId: targetInfo.browserContextId,
  });
  await page.goto(server.url);
  await firstFrame(page);
  await toTheHub(context, page, log);
  await page.waitForTimeout(2500);
  assert.ok(await page.evaluate(() => navigator.storage.persisted()));
  assert.ok(log.includes('the browser keeps the save for good'), log.join(' | '));
  assert.equal((await stored(page))[toldKey], undefined);
  assert.deepEqual(errors, []);
  await context.close();
});

// Chromium as an iPhone's browser says it is; every browser there is Safari's engine, and its rule is the week's.
test('on an iPhone, says how to keep the progress from the home screen', async () => {
  const iPhone = 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) ' +
    'Version/17.5 Mobile/15E148 Safari/604.1';
  const { context, page, log, errors } = await openPage({ ...phone, userAgent: iPhone });
  await page.goto(server.url);
  await firstFrame(page);
  await toTheHub(context, page, log);
  await page.waitForFunction((key) => localStorage.getItem(key) === '1', toldKey, { timeout: 10000 });
  await page.waitForTimeout(1500);
  await page.screenshot({ path: join(shots, 'keeping-notice-iphone.png') });
  assert.ok(log.includes('the browser keeps the save until a week without a visit'), log.join(' | '));
  assert.ok((await paperAtTheTop(page)) > 0.4, 'no notice came down');
  assert.deepEqual(errors, []);
  await context.close();
});
