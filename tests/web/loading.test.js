// The wait for art that has not come yet: the screen says that it is loading, in the game's own look, and goes
// on, with what the player did meanwhile, once the art is in.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer, request } from 'node:https';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, describe, test } from 'node:test';

import {
  firstFrame, layoutOf, nameTyper, openPage, points, root, server, shots, site, tapUntilLogged, useSite,
} from './support.js';

useSite();

/// A server of the site that passes every request on to `upstream` as it came, but holds back those whose path
/// `held(path)` names until `release()`: it gives its URL and the paths that it has held.
async function holdingServer(upstream, held) {
  const folder = mkdtempSync(join(tmpdir(), 'pelka-hold-'));
  after(() => rmSync(folder, { recursive: true, force: true }));
  execFileSync(join(root, 'tools/ranking/make_certificate.sh'), [folder], { stdio: 'ignore' });
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  const paths = new Set();
  const pem = (name) => readFileSync(join(folder, name));
  const front = createServer({ key: pem('key.pem'), cert: pem('cert.pem') }, async (asked, answer) => {
    const path = new URL(asked.url, 'https://held/').pathname;
    if (held(path)) {
      paths.add(path);
      await released;
    }
    const passed = request(new URL(asked.url, upstream), { method: asked.method, headers: asked.headers,
      rejectUnauthorized: false }, (reply) => {
      answer.writeHead(reply.statusCode, reply.headers);
      reply.pipe(answer);
    });
    passed.on('error', () => answer.destroy());
    asked.pipe(passed);
  });
  await new Promise((resolve) => front.listen(0, '127.0.0.1', resolve));
  after(() => new Promise((resolve) => { front.closeAllConnections(); front.close(resolve); }));
  return { url: `https://127.0.0.1:${front.address().port}/`, paths, release };
}

const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
/// The page's clock at each of the game's marks of its wait, in the order they came.
const marks = (page) => page.evaluate(() => ['pelka-waiting', 'pelka-loading-sign', 'pelka-waited'].map((mark) =>
  performance.getEntriesByName(mark).map((entry) => entry.startTime)));

describe('the wait for art', () => {
  test('shows the loading sign within a quarter of a second while the hub\'s pages are held back, takes it ' +
    'away once they are in, and keeps a tap made meanwhile', async (t) => {
    const manifest = JSON.parse(readFileSync(join(site, 'manifest.json'), 'utf8'));
    // The pages that the name box and the hub draw, which the page would otherwise fetch while the title is up.
    const hub = new Set(Object.keys(manifest.files).filter((name) => manifest.files[name].ahead === 1));
    assert.ok(hub.size > 0);
    const { url, paths: held, release } = await holdingServer(server.url, (path) => hub.has(path.slice(1)));
    const { context, page, log, errors } = await openPage(phone);
    const rankings = [];
    page.on('request', (request) => /\/ranking(\?|$)/.test(new URL(request.url()).pathname + '?') &&
      rankings.push(request.url()));

    await page.goto(url);
    await firstFrame(page);
    const layout = await layoutOf(page);
    const tap = (point) => () => page.touchscreen.tap(...layout.centred(points[point]));
    await tapUntilLogged(page, log, '0', [tap('closeNotice'), tap('begin'), tap('nameField'), nameTyper(context, page)]);
    await page.waitForFunction(() => performance.getEntriesByName('pelka-loading-sign').length > 0, null,
      { timeout: 10000, polling: 50 });
    let [waiting, shown, waited] = await marks(page);
    t.diagnostic(`the sign came ${Math.round(shown[0] - waiting[0])} ms into the wait`);
    assert.equal(waiting.length, 1);
    assert.ok(shown[0] - waiting[0] <= 250, `the sign came ${shown[0] - waiting[0]} ms into the wait`);
    assert.deepEqual(waited, []);
    assert.ok(held.size > 0);
    await page.screenshot({ path: join(shots, 'loading.png') });

    // The ranking's tab, tapped while the hub waits for its pages, opens once they are in.
    await tap('rankingTab')();
    await page.waitForTimeout(500);
    const during = await page.screenshot();
    assert.deepEqual(rankings, []);
    release();
    await page.waitForFunction(() => performance.getEntriesByName('pelka-waited').length > 0, null,
      { timeout: 10000, polling: 50 });
    [waiting, shown, waited] = await marks(page);
    assert.equal(waited.length, 1);
    await page.waitForTimeout(1500);
    const after = await page.screenshot({ path: join(shots, 'loaded.png') });
    assert.ok(!after.equals(during), 'the loading sign is still on the screen');
    assert.ok(rankings.length > 0, 'the tap on the ranking\'s tab was lost');
    assert.deepEqual(errors, []);
    await context.close();
  });
});
