// The site on the home screen: what a cold first visit downloads, starting with the network gone, the ranking
// failing and recovering, and a new build of the site taking over whole on the next start.
//
// The site is served from a copy of build/web/site, so that a new build can be put in its place.

import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
  firstFrame, launchBrowser, name, nameTyper, openPage, points, shots, site, startServer, tapUntilLogged, trustIn,
} from './support.js';

/// The files of the site that a player's device keeps: all but the benchmark page's.
const played = (manifest) => Object.keys(manifest.files).filter((name) => manifest.files[name].when !== 'bench');
const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
let folder, served, server, browser, oldBuild, oldVersion;
before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'pelka-offline-'));
  mkdirSync(shots, { recursive: true });
  served = join(folder, 'site');
  cpSync(site, served, { recursive: true });
  ({ build: oldBuild, version: oldVersion } = JSON.parse(readFileSync(join(served, 'manifest.json'), 'utf8')));
  server = await startServer(folder, served);
  // The browser trusts the server's certificate, as a phone that keeps the site must: it stores nothing in its
  // HTTP cache from a server whose certificate it does not trust, so every file would come over twice.
  const home = join(folder, 'home');
  trustIn(join(home, '.pki/nssdb'), join(folder, 'cert.pem'));
  browser = await launchBrowser({ env: { ...process.env, HOME: home } });
});
after(async () => {
  await browser?.close();
  server?.child?.kill('SIGTERM');
  rmSync(folder, { recursive: true, force: true });
});

/// What `promise` gives, or null if it has given nothing after `milliseconds`.
function within(promise, milliseconds) {
  let timer;
  const late = new Promise((resolve) => { timer = setTimeout(() => resolve(null), milliseconds); });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

/// Counts the bytes on the wire of every response that the page and its service worker take from the network.
function countBytes(context, page, cdp) {
  const counted = { page: 0, worker: 0, pageFiles: 0, workerFiles: 0, whole: 0 };
  const fromWorker = new Set();
  cdp.on('Network.responseReceived', ({ requestId, response }) => {
    if (response.fromServiceWorker) fromWorker.add(requestId);
  });
  cdp.on('Network.loadingFinished', ({ requestId, encodedDataLength }) => {
    if (fromWorker.has(requestId)) return;  // the worker's own fetch is counted where it happened
    counted.page += encodedDataLength;
    ++counted.pageFiles;
  });
  // The worker's own fetches: Playwright's sizes are the same encodedDataLength, split into head and body. Now and
  // then Chromium never reports them for one of the worker's responses, and they would be waited for forever;
  // such a response is counted by its length and its headers, in full even where only the server's short answer
  // came because the browser's copy was current.
  const counting = [];
  const onWorker = (request) => {
    if (!request.serviceWorker()) return;
    counting.push(within(request.sizes(), 20000).then((sizes) => {
      if (sizes) {
        counted.worker += sizes.responseHeadersSize + sizes.responseBodySize;
      } else {
        const headers = request.existingResponse()?.headers() ?? {};
        counted.worker += Number(headers['content-length'] ?? 0) +
          Object.entries(headers).reduce((bytes, [name, value]) => bytes + name.length + value.length + 4, 0);
        ++counted.whole;
      }
      ++counted.workerFiles;
    }));
  };
  context.on('requestfinished', onWorker);
  counted.stop = async () => {
    context.off('requestfinished', onWorker);
    await Promise.all(counting);
  };
  return counted;
}

const workerReady = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.ready;
  const worker = registration.active;
  if (worker.state !== 'activated')
    await new Promise((resolve) => worker.addEventListener('statechange', () => worker.state === 'activated' && resolve()));
  return caches.keys();
});

/// What the game's name field shows over a second and more, as the set of its distinct pictures: the caret blinks.
async function fieldPictures(page) {
  const clip = await page.locator('#field').boundingBox();
  const pictures = new Set();
  for (let shot = 0; shot < 8; ++shot) {
    pictures.add((await page.screenshot({ clip })).toString('base64'));
    await page.waitForTimeout(150);
  }
  return pictures;
}
const overlap = (a, b) => [...a].some((picture) => b.has(picture));

describe('the faces of the title', () => {
  test('draw a character that only the whole faces have once they have come, and the stand-in until then', async () => {
    const { context, page, errors } = await openPage({}, browser);
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    const whole = /\/assets\/fonts\/(regular|bold|fallback)$/;
    await page.route(whole, async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(server.url);
    await firstFrame(page);
    for (let round = 0; !(await page.locator('#field').isVisible()); ++round) {
      assert.ok(round < 60, 'the name field never opened');
      for (const tap of ['closeNotice', 'begin', 'nameField']) await page.touchscreen.tap(...points[tap]);
      await page.waitForTimeout(200);
    }
    // Neither is in the game's own texts, so the title's faces lack both.
    const cdp = await context.newCDPSession(page);
    const show = async (character) => {
      await page.keyboard.press('Backspace');
      await cdp.send('Input.insertText', { text: character });
      await page.waitForTimeout(300);
      return fieldPictures(page);
    };
    const [heron, whale] = [await show('鷺'), await show('鯨')];
    assert.ok(overlap(heron, whale), 'before the whole faces, both are the stand-in');

    const faces = ['regular', 'bold', 'fallback'].map((face) =>
      page.waitForResponse((response) => response.url().endsWith(`/assets/fonts/${face}`)));
    release();
    await Promise.all(faces);
    await page.waitForTimeout(1000);
    const whaleNow = await fieldPictures(page);
    assert.ok(!overlap(whale, whaleNow), 'the stand-in gave way to the character');
    assert.ok(!overlap(whaleNow, await show('鷺')), 'each character is drawn as itself');
    assert.deepEqual(errors, []);
    await context.close();
  });
});

const pageBuild = (page) => page.evaluate(async () => (await (await fetch('manifest.json')).json()).build);

describe('the site on the home screen', () => {
  // The service worker's waits have no end of their own: a worker that is stuck fails its test, not hangs it.
  const bounded = { timeout: 240000 };

  let context, page, log, errors;

  test('costs a phone at most 10 MB before the title and 30 MB in all, and is then kept whole', bounded, async (t) => {
    ({ context, page, log, errors } = await openPage({ ignoreHTTPSErrors: false }, browser));
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    const counted = countBytes(context, page, cdp);
    await page.goto(server.url);
    await firstFrame(page);
    const title = counted.page;
    assert.deepEqual(await workerReady(page), [`pelka-${oldVersion}`]);
    const manifest = JSON.parse(readFileSync(join(served, 'manifest.json'), 'utf8'));
    const kept = await page.evaluate(async () => {
      const [only] = await caches.keys();
      return (await (await caches.open(only)).keys()).length;
    });
    // Every listed file, the manifest itself, and the page under the site's own address.
    assert.equal(kept, played(manifest).length + 2);
    await page.waitForTimeout(500);
    await counted.stop();
    const whole = counted.page + counted.worker;
    t.diagnostic(`before the title's first frame: ${mb(title)} in ${counted.pageFiles} responses`);
    t.diagnostic(`in all, once the service worker has kept everything: ${mb(whole)} ` +
      `(page ${mb(counted.page)}, worker ${mb(counted.worker)} in ${counted.workerFiles} responses` +
      `${counted.whole > 0 ? `, ${counted.whole} of them counted whole` : ''})`);
    assert.ok(title <= 10e6, `the title took ${mb(title)}`);
    assert.ok(whole <= 30e6, `the whole site took ${mb(whole)}`);
    assert.ok(counted.workerFiles >= played(manifest).length, 'the worker did not fetch every file');

    // The home screen's manifest and icons.
    const app = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const manifest = await (await fetch(link.href)).json();
      const icons = await Promise.all(manifest.icons.map(async (icon) => {
        const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
        return [icon.sizes, icon.purpose, `${bitmap.width}x${bitmap.height}`];
      }));
      return { ...manifest, icons, touch: document.querySelector('link[rel=apple-touch-icon]')?.href };
    });
    assert.equal(app.name, 'すすめ！ペルカ号');
    assert.deepEqual([app.display, app.orientation], ['fullscreen', 'landscape']);
    assert.deepEqual(app.icons, [['192x192', 'any', '192x192'], ['512x512', 'any', '512x512'],
      ['512x512', 'maskable', '512x512']]);
    assert.ok(app.touch);
    assert.deepEqual(errors, []);
  });

  test('starts and plays with the network gone, keeps the save, and gets the ranking back with it', bounded, async () => {
    const failed = [];
    page.on('requestfailed', (request) => failed.push(new URL(request.url()).pathname));
    await context.setOffline(true);
    await page.reload();
    await firstFrame(page);
    await tapUntilLogged(page, log, '0', ['closeNotice', 'begin', 'nameField', nameTyper(context, page)]);
    await tapUntilLogged(page, log, '4', ['firstArea', 'setOut', 'nextSlide', 'nextSlide', 'endTutorial']);
    await page.waitForTimeout(1000);
    await page.screenshot({ path: join(shots, 'offline-battle.png') });

    await page.reload();
    await firstFrame(page);
    const from = log.length;
    await tapUntilLogged(page, log, '0', ['closeNotice', 'begin']);
    assert.equal(await page.evaluate(() => localStorage.getItem('qZ_uname')), name);
    await page.touchscreen.tap(...points.rankingTab);
    await page.waitForTimeout(2000);
    await page.screenshot({ path: join(shots, 'offline-ranking.png') });
    assert.ok(log.slice(from).some((line) => /^request to .*\/vbln_data\/.* failed/.test(line)), log.join('\n'));

    // The next visit to the hub asks the network again, and shows the rows that are there.
    await context.setOffline(false);
    assert.equal(await page.evaluate(async () => (await fetch('vbln_data/util.php?1', {
      method: 'POST', body: `k0=rival001&k1=${encodeURIComponent('ライバル')}&k2=4321`,
      headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
    })).status), 200);
    const listed = page.waitForResponse((response) => /\/vbln_data\/ranking\?/.test(response.url()));
    await page.reload();
    await firstFrame(page);
    await tapUntilLogged(page, log, '0', ['closeNotice', 'begin']);
    await page.touchscreen.tap(...points.rankingTab);
    const list = await listed;
    assert.ok(list.ok());
    assert.match(await list.text(), /ライバル,4321/);
    await page.waitForTimeout(2000);
    await page.screenshot({ path: join(shots, 'online-again-ranking.png') });
    // Only the ranking failed, and the browser said so for each of its requests.
    assert.ok(failed.length > 0 && failed.every((path) => path.startsWith('/vbln_data/')), failed.join(' '));
    assert.deepEqual(errors.filter((line) => !line.includes('net::ERR_INTERNET_DISCONNECTED')), []);
    assert.equal(errors.length, failed.length);
  });

  test('takes a new build whole on the next start, never a mix, and drops the old one', bounded, async () => {
    // The next build: another name, in the program too, and a changed page.
    const [newBuild, newVersion] = [oldBuild, oldVersion].map((old) => [...old].reverse().join(''));
    assert.notEqual(newBuild, oldBuild);
    const next = join(folder, 'next');
    cpSync(served, next, { recursive: true });
    const manifest = JSON.parse(readFileSync(join(next, 'manifest.json'), 'utf8'));
    const change = (file, edit) => {
      const path = join(next, file);
      const bytes = edit(readFileSync(path));
      writeFileSync(path, bytes);
      for (const sibling of ['.br', '.gz']) rmSync(path + sibling, { force: true });
      if (file in manifest.files)
        manifest.files[file] = { size: bytes.length, sha256: createHash('sha256').update(bytes).digest('hex') };
    };
    const renamed = (bytes) => Buffer.from(
      bytes.toString('latin1').replaceAll(oldBuild, newBuild).replaceAll(oldVersion, newVersion), 'latin1');
    change('pelka.wasm', renamed);
    change('sw.js', renamed);
    change('index.html', (bytes) => Buffer.from(bytes.toString().replace('<head>', '<head>\n<meta name="next">')));
    Object.assign(manifest, { build: newBuild, version: newVersion });
    change('manifest.json', () => Buffer.from(JSON.stringify(manifest)));
    // A site caught half copied: the new build's manifest and worker beside the old build's program.
    const half = join(folder, 'half');
    cpSync(next, half, { recursive: true });
    for (const file of ['pelka.wasm', 'pelka.wasm.br', 'pelka.wasm.gz']) {
      rmSync(join(half, file), { force: true });
      cpSync(join(served, file), join(half, file));
    }
    const serve = (folderName) => {
      renameSync(served, join(folder, `was-${Date.now()}`));
      renameSync(join(folder, folderName), served);
    };
    for (const open of context.pages()) await open.close();

    /// Opens the game in a new page of the same browser profile; gives it with its errors and its other lines.
    const start = async () => {
      const opened = await context.newPage();
      const lines = [], logged = [];
      opened.on('pageerror', (error) => logged.push(error.message));
      opened.on('console', (line) => (line.type() === 'error' ? logged : lines).push(line.text()));
      await opened.goto(server.url);
      await firstFrame(opened);
      return [opened, logged, lines];
    };
    /// Has the browser try the site's next worker: 'installed' once it waits, 'redundant' if it failed. The
    /// update's promise settles once the worker is installing, after any update that the start itself began.
    const nextWorker = (opened) => opened.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const worker = registration.installing;
      if (worker)
        await new Promise((resolve) => {
          const settled = () => ['installed', 'redundant'].includes(worker.state) && resolve();
          worker.addEventListener('statechange', settled);
          settled();
        });
      return registration.waiting ? 'installed' : 'redundant';
    });
    const cached = async (opened) => (await opened.evaluate(() => caches.keys())).sort();

    serve('half');
    let [page, logged, lines] = await start();
    assert.equal(await pageBuild(page), oldBuild);
    assert.equal(await nextWorker(page), 'redundant');
    assert.deepEqual(await cached(page), [`pelka-${oldVersion}`]);
    await page.close();
    assert.deepEqual(logged, []);

    // This start still runs whole on the old build, while the new one is fetched beside it.
    serve('next');
    [page, logged, lines] = await start();
    assert.equal(await pageBuild(page), oldBuild);
    assert.equal(await page.locator('meta[name=next]').count(), 0);
    assert.equal(await nextWorker(page), 'installed');
    assert.deepEqual(await cached(page), [`pelka-${newVersion}`, `pelka-${oldVersion}`].sort());
    await tapUntilLogged(page, lines, '0', ['closeNotice', 'begin']);
    // The browser lets the waiting worker take over once the last page on the old one is gone; a blank page,
    // which is none of the site's, watches for that.
    const watcher = await context.newPage();
    const cdp = await context.newCDPSession(watcher);
    const states = new Map();
    cdp.on('ServiceWorker.workerVersionUpdated', ({ versions }) => {
      for (const { versionId, status } of versions) states.set(versionId, status);
    });
    await cdp.send('ServiceWorker.enable');
    await page.close();
    for (let tries = 0; [...states.values()].filter((state) => state === 'activated').length !== 1 ||
      [...states.values()].includes('installed'); ++tries) {
      assert.ok(tries < 300, `the new worker never took over: ${[...states.values()]}`);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    await watcher.close();
    assert.deepEqual(logged, []);

    // The next start is the new build alone, and the old one's files are gone.
    [page, logged] = await start();
    assert.equal(await pageBuild(page), newBuild);
    assert.equal(await page.locator('meta[name=next]').count(), 1);
    assert.deepEqual(await workerReady(page), [`pelka-${newVersion}`]);
    assert.equal(await page.locator('#message').isVisible(), false);
    await page.screenshot({ path: join(shots, 'offline-new-build.png') });
    assert.deepEqual(logged, []);
    await context.close();
  });
});
