// The save in the browser's storage: the browser asked to keep it for good once the first save is in, and the
// player told once, in the game, how to keep it where the browser may still clear it.

import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';

import { firstFrame, openPage, server, shots, useSite } from './support.js';

useSite();

const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const toldKey = 'qZ_keepingtold';

/// Records each call of the browser's own `persist()` and what it answered, with the keys already stored then.
function watchPersist() {
  window.persistCalls = [];
  const persist = StorageManager.prototype.persist;
  StorageManager.prototype.persist = async function () {
    const call = { stored: Object.keys(localStorage).sort(), activated: navigator.userActivation.isActive };
    window.persistCalls.push(call);
    call.answer = await persist.call(this);
    return call.answer;
  };
}

const stored = (page) => page.evaluate(() => Object.fromEntries(Object.keys(localStorage).map((key) => [key, localStorage.getItem(key)])));

/// How much of the middle of the screen's top edge, where the notice hangs, is the pale paper of its card, from 0
/// to 1. The title has none there.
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
const asked = (page) => page.evaluate(askedNow);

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

test('asks to keep the save once it is written, and says once ever how to keep it where the browser may clear it',
  async (t) => {
    const { context, page, log, errors } = await openPage(phone);
    await page.addInitScript(watchPersist);
    await page.goto(server.url);
    await firstFrame(page);
    await page.waitForFunction(() => window.persistCalls.length > 0);
    const first = await page.evaluate(() => window.persistCalls[0]);
    assert.ok(first.stored.some((key) => key.startsWith('qZ_systemdata')), JSON.stringify(first));
    // The player's first tap. Playwright's own evaluations count as the player's action too, so the browser may
    // have been asked with one already, or is asked again now. A headless Chromium with a fresh profile has no
    // reason to keep the site's storage, and says no; the game then tells the player.
    await page.touchscreen.tap(10, 380);
    await page.waitForFunction((key) => localStorage.getItem(key) === '1', toldKey, { timeout: 10000 });
    assert.ok([JSON.stringify([[true, false]]), JSON.stringify([[false, false], [true, false]])]
      .includes(JSON.stringify(await asked(page))), JSON.stringify(await asked(page)));
    await page.waitForTimeout(1500);
    await page.screenshot({ path: join(shots, 'keeping-notice.png') });
    const shown = await paperAtTheTop(page);
    assert.ok(log.includes('the browser keeps the save until the device runs short of space'), log.join(' | '));

    // Reloaded, and looked at only with no user activation of the driver's own, the page asks at once, since a save
    // is there, and once more at the player's first tap; nothing that was kept is lost, and no one is told again.
    const kept = await stored(page);
    const look = await quietLook(context, page);
    await page.reload({ waitUntil: 'commit' });
    await look.until('window.persistCalls?.length > 0');
    await look.until('performance.getEntriesByName("pelka-first-frame").length > 0');
    await page.waitForTimeout(1000);
    const bare = await paperAtTheTop(page);
    await page.touchscreen.tap(10, 380);
    await look.until('window.persistCalls.length > 1');
    assert.deepEqual(await look.value(askedNow), [[false, false], [true, false]]);
    await page.waitForTimeout(2000);
    const after = await stored(page);
    for (const key of Object.keys(kept)) assert.ok(key in after, `${key} was lost`);
    assert.equal(after.qZ_uuid, kept.qZ_uuid);
    assert.equal(after[toldKey], '1');
    const again = await paperAtTheTop(page);
    t.diagnostic(`paper at the top: ${[bare, shown, again].map((share) => share.toFixed(2)).join(', ')}`);
    assert.ok(shown > 0.4 && bare < 0.1 && again < 0.1, 'told twice, or never');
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
  await page.touchscreen.tap(10, 380);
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
  // The player's first tap, which the browser may wait for before it answers.
  await page.touchscreen.tap(10, 380);
  await page.waitForFunction((key) => localStorage.getItem(key) === '1', toldKey, { timeout: 10000 });
  await page.waitForTimeout(1500);
  await page.screenshot({ path: join(shots, 'keeping-notice-iphone.png') });
  assert.ok(log.includes('the browser keeps the save until a week without a visit'), log.join(' | '));
  assert.ok((await paperAtTheTop(page)) > 0.4, 'no notice came down');
  assert.deepEqual(errors, []);
  await context.close();
});
