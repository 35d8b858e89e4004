// What the browser tests share: the site served by the ranking server itself, a headless Chromium, and the
// ways to play the game in it with touch.
//
// The site comes from build/web/site and the server from build/checked, as ./check builds them; PELKA_RANKING
// names another server program, and PELKA_SITE_ORIGIN a site that is served already, such as one behind a
// front (tools/ranking/front.sh). Screenshots are left in build/web/screenshots.

import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { createInterface } from 'node:readline';
import { dirname, join } from 'node:path';
import { after, before } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const root = join(dirname(fileURLToPath(import.meta.url)), '../..');
export const site = join(root, 'build/web/site');
export const shots = join(root, 'build/web/screenshots');
export const program = process.env.PELKA_RANKING ?? join(root, 'build/checked/pelka-ranking');
export const browserPath = process.env.PELKA_CHROMIUM ?? 'chromium';
export const origin = process.env.PELKA_SITE_ORIGIN;

// The same points as the desktop's play-through (tests/app/programs_test.cpp), in a window of the same size.
export const size = { width: 1280, height: 720 };
export const points = {
  closeNotice: [640, 570], begin: [472, 665], nameField: [640, 340],
  firstArea: [122, 192], setOut: [1052, 536], nextSlide: [1098, 276], endTutorial: [1010, 625],
  rankingTab: [778, 675],
};
export const name = 'ぺるか';

export async function freePort() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

/// Starts the server on the site, or on another folder. It must start: a browser test that skipped itself would
/// prove nothing.
export async function startServer(folder, served = site) {
  execFileSync(join(root, 'tools/ranking/make_certificate.sh'), [folder], { stdio: 'ignore' });
  const port = await freePort();
  const child = spawn(program, ['--listen', `127.0.0.1:${port}`, '--db', join(folder, 'ranking.db'),
    '--cert', join(folder, 'cert.pem'), '--key', join(folder, 'key.pem'), '--site', served],
  { stdio: ['ignore', 'pipe', 'pipe'] });
  let errors = '';
  child.stderr.on('data', (chunk) => { errors += chunk; });
  const started = await new Promise((resolve) => {
    child.stdout.once('data', () => resolve(true));
    child.once('exit', () => resolve(false));
    child.once('error', () => resolve(false));
  });
  if (!started) throw new Error(`${program} cannot serve the site: ${errors.trim()}`);
  return { child, url: `https://127.0.0.1:${port}/` };
}

const relays = new Set();

/// Starts tools/web/relay.py in front of the server's port, as a phone's `link` ({roundTrip, down, up}); gives the
/// port it listens on, and `stop()`, which ends it and gives what it counted.
export async function startRelay(serverPort, link) {
  const child = spawn(join(root, 'tools/web/relay.py'), ['--to', serverPort, '--round-trip', link.roundTrip,
    '--down', link.down, '--up', link.up], { stdio: ['ignore', 'pipe', 'inherit'] });
  relays.add(child);
  const lines = createInterface({ input: child.stdout })[Symbol.asyncIterator]();
  const { value } = await Promise.race([
    lines.next(),
    new Promise((_, reject) => child.once('exit', () => reject(new Error('the relay did not start')))),
  ]);
  const stop = async () => {
    child.kill('SIGTERM');
    const counted = JSON.parse((await lines.next()).value);
    relays.delete(child);
    return counted;
  };
  return { port: Number(value), stop };
}

/// Ends every relay that is still running.
export function stopRelays() {
  for (const relay of relays) relay.kill('SIGTERM');
}

export let server, browser;
let folder;

/// Serves the site and opens the browser, with `browserArgs` beyond the usual, before a file's tests, and ends
/// both after them.
export function useSite({ browserArgs = [] } = {}) {
  before(async () => {
    folder = mkdtempSync(join(tmpdir(), 'pelka-web-'));
    mkdirSync(shots, { recursive: true });
    server = origin ? { url: new URL('/', origin).href } : await startServer(folder);
    browser = await launchBrowser({}, browserArgs);
  });
  after(async () => {
    await browser?.close();
    server?.child?.kill('SIGTERM');
    rmSync(folder, { recursive: true, force: true });
  });
}

/// `options` are Playwright's, e.g. the browser's `env`; `extraArgs` go to the browser after the usual ones.
export function launchBrowser(options = {}, extraArgs = []) {
  return chromium.launch({
    ...options,
    executablePath: browserPath.includes('/') ? browserPath : execFileSync('which', [browserPath]).toString().trim(),
    args: ['--ignore-certificate-errors', '--disable-background-networking', '--disable-component-update',
      '--no-first-run', '--disable-sync', '--enable-unsafe-swiftshader', ...extraArgs],
  });
}

/// A new page in a fresh profile, which records the game's log and every error.
export async function openPage(options = {}, on = browser) {
  const context = await on.newContext({
    viewport: size, hasTouch: true, isMobile: false, ignoreHTTPSErrors: true, ...options,
  });
  const page = await context.newPage();
  const log = [], errors = [], crashes = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
    else log.push(message.text());
  });
  page.on('pageerror', (error) => {
    errors.push(error.message);
    crashes.push(error.message);
  });
  return { context, page, log, errors, crashes };
}

/// Makes the NSS store in `folder` trust `cert`: by default as a server's own certificate, or with other `trust`
/// flags of certutil's. A browser keeps files in its cache and registers the service worker only from a server
/// whose certificate it trusts, as a phone that keeps the site must.
export function trustIn(folder, cert, trust = 'P,,') {
  mkdirSync(folder, { recursive: true });
  execFileSync('certutil', ['-N', '-d', `sql:${folder}`, '--empty-password']);
  execFileSync('certutil', ['-A', '-d', `sql:${folder}`, '-n', 'pelka-ranking', '-t', trust, '-i', cert]);
}

/// Milliseconds from the page's first byte to the title's first frame.
export const titleTime = (page) => page.evaluate(() => {
  const [navigation] = performance.getEntriesByType('navigation');
  return performance.getEntriesByName('pelka-first-frame')[0].startTime - navigation.responseStart;
});

export const firstFrame = (page) =>
  page.waitForFunction(() => performance.getEntriesByName('pelka-first-frame').length > 0, null, { timeout: 30000 });

/// Taps in turn, over and over, until the game's `log` has `line`; the machine may be slow. Each of `taps` is the
/// name of one of `points`, which `tapPoint` taps, or a step of the caller's own; `look` brings the log up to date.
export async function tapUntilGameLogs(log, line, taps, { tapPoint, look = async () => {}, rounds = 60, pause = 200 }) {
  const from = log.length;
  for (let round = 0; round < rounds; ++round)
    for (const tap of taps) {
      await look();
      if (log.slice(from).includes(line)) return;
      if (typeof tap === 'function') await tap();
      else await tapPoint(tap);
      await sleep(pause);
    }
  assert.fail(`the game never logged "${line}"; it logged: ${log.slice(from).join(' | ')}`);
}

/// The same in a page of Playwright's, at the points of the desktop's window.
export const tapUntilLogged = (page, log, line, taps, rounds = 60) =>
  tapUntilGameLogs(log, line, taps, { tapPoint: (point) => page.touchscreen.tap(...points[point]), rounds });

/// Where the game's layout lies on the page, by the same rule as the page's program: the canvas's device pixels,
/// cut down to a shape between 4:3 and 20:9, with the 1280 × 720 layout as large as fits in the middle. `page` is
/// any that evaluates a function in the page and gives its result.
export async function layoutOf(page) {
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
    box,
    /// A point of the desktop's 1280 × 720 window, from its upper left corner, for a widget in the middle.
    centred: ([x, y]) => [middle[0] + (x - 640) * scale, middle[1] + (y - 360) * scale],
    /// A point from a corner of the screen, y up, as a widget anchored there is placed.
    fromBottomLeft: ([x, y]) => [box.left + x * scale, box.top + box.height - y * scale],
    fromBottomRight: ([x, y]) => [box.left + box.width + x * scale, box.top + box.height - y * scale],
    fromTopRight: ([x, y]) => [box.left + box.width + x * scale, box.top - y * scale],
  };
}

/// Types the name through the input method, composing first, once the page's text box is there.
export function nameTyper(context, page, screenshot) {
  return async () => {
    if (!(await page.locator('#field').isVisible())) return;
    const cdp = await context.newCDPSession(page);
    await cdp.send('Input.imeSetComposition', { text: name, selectionStart: name.length, selectionEnd: name.length });
    await page.waitForTimeout(300);
    if (screenshot) await page.screenshot({ path: join(shots, screenshot) });
    await cdp.send('Input.insertText', { text: name });
    await page.waitForTimeout(300);
    await page.keyboard.press('Enter');
  };
}

export const message = (page) => page.locator('#message').textContent();
