// Plays the browser build in a real headless Chromium with touch, served by the ranking server itself.
//
// The site comes from build/web/site and the server from build/checked, as ./check builds them; PELKA_RANKING
// names another server program. Screenshots are left in build/web/screenshots.

import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = join(dirname(fileURLToPath(import.meta.url)), '../..');
const site = join(root, 'build/web/site');
const shots = join(root, 'build/web/screenshots');
const program = process.env.PELKA_RANKING ?? join(root, 'build/checked/pelka-ranking');
const browserPath = process.env.PELKA_CHROMIUM ?? 'chromium';

// The same points as the desktop's play-through (tests/app/programs_test.cpp), in a window of the same size.
const size = { width: 1280, height: 720 };
const points = {
  closeNotice: [640, 570], begin: [472, 665], nameField: [640, 340],
  firstArea: [122, 192], setOut: [1052, 536], nextSlide: [1098, 276], endTutorial: [1010, 625],
  rankingTab: [778, 675],
};
const name = 'ぺるか';

async function freePort() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

/// Starts the server on the site; null, with the reason, when this server cannot serve one.
async function startServer(folder) {
  execFileSync(join(root, 'tools/ranking/make_certificate.sh'), [folder], { stdio: 'ignore' });
  const port = await freePort();
  const child = spawn(program, ['--listen', `127.0.0.1:${port}`, '--db', join(folder, 'ranking.db'),
    '--cert', join(folder, 'cert.pem'), '--key', join(folder, 'key.pem'), '--site', site],
  { stdio: ['ignore', 'pipe', 'pipe'] });
  let errors = '';
  child.stderr.on('data', (chunk) => { errors += chunk; });
  const started = await new Promise((resolve) => {
    child.stdout.once('data', () => resolve(true));
    child.once('exit', () => resolve(false));
    child.once('error', () => resolve(false));
  });
  if (!started) return { reason: `${program} cannot serve a site: ${errors.trim()}` };
  return { child, url: `https://127.0.0.1:${port}/` };
}

let server, browser, folder;

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'pelka-web-'));
  mkdirSync(shots, { recursive: true });
  server = await startServer(folder);
  if (!server.child) return;
  browser = await chromium.launch({
    executablePath: browserPath.includes('/') ? browserPath : execFileSync('which', [browserPath]).toString().trim(),
    args: ['--ignore-certificate-errors', '--disable-background-networking', '--disable-component-update',
      '--no-first-run', '--disable-sync', '--enable-unsafe-swiftshader'],
  });
});

after(async () => {
  await browser?.close();
  server?.child?.kill('SIGTERM');
  rmSync(folder, { recursive: true, force: true });
});

/// A new page in a fresh profile, which records the game's log and every error.
async function openPage(options = {}) {
  const context = await browser.newContext({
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

const firstFrame = (page) =>
  page.waitForFunction(() => performance.getEntriesByName('pelka-first-frame').length > 0, null, { timeout: 30000 });

/// Taps the points in turn, over and over, until the game logs `line`; the machine may be slow.
async function tapUntilLogged(page, log, line, taps, rounds = 60) {
  const from = log.length;
  for (let round = 0; round < rounds; ++round)
    for (const tap of taps) {
      if (log.slice(from).includes(line)) return;
      if (typeof tap === 'function') await tap();
      else await page.touchscreen.tap(...points[tap]);
      await page.waitForTimeout(200);
    }
  assert.fail(`the game never logged "${line}"; it logged: ${log.slice(from).join(' | ')}`);
}

/// Types the name through the input method, composing first, once the page's text box is there.
function nameTyper(context, page, screenshot) {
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

const message = (page) => page.locator('#message').textContent();

describe('the browser build', () => {
  test('plays from the title into a battle with touch, keeps the save across a reload, quickly and cleanly',
    async (t) => {
      if (!server.child) return t.skip(server.reason);
      const { context, page, log, errors } = await openPage();
      await page.goto(server.url);
      await firstFrame(page);
      const timing = await page.evaluate(() => {
        const [navigation] = performance.getEntriesByType('navigation');
        return performance.getEntriesByName('pelka-first-frame')[0].startTime - navigation.responseStart;
      });
      t.diagnostic(`first byte to the title's first frame: ${Math.round(timing)} ms`);
      assert.ok(timing <= 3000, `the title took ${timing} ms`);
      const backing = await page.evaluate(() => {
        const canvas = document.getElementById('game');
        return [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight, devicePixelRatio];
      });
      assert.deepEqual(backing.slice(0, 2), backing.slice(2, 4).map((css) => Math.round(css * backing[4])));
      await page.waitForTimeout(1500);
      await page.screenshot({ path: join(shots, 'title.png') });

      // Through the name entry, typed by the input method, to the hub.
      await tapUntilLogged(page, log, '0', ['closeNotice', 'begin', 'nameField', nameTyper(context, page, 'name-composing.png')]);
      assert.equal(await page.evaluate(() => localStorage.getItem('qZ_uname')), name);
      await page.waitForTimeout(1000);
      await page.screenshot({ path: join(shots, 'hub.png') });

      await tapUntilLogged(page, log, '4', ['firstArea', 'setOut', 'nextSlide', 'nextSlide', 'endTutorial']);
      await page.waitForTimeout(1500);
      await page.screenshot({ path: join(shots, 'battle.png') });

      // A hidden page stands still, and goes on when it is shown again.
      const showPage = (shown) => page.evaluate((isShown) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => !isShown });
        document.dispatchEvent(new Event('visibilitychange'));
      }, shown);
      await showPage(false);
      await page.waitForTimeout(200);
      const hidden = await page.screenshot();
      await page.waitForTimeout(1000);
      assert.ok(hidden.equals(await page.screenshot()), 'the battle went on while the page was hidden');
      await showPage(true);
      await page.waitForTimeout(1000);
      assert.ok(!hidden.equals(await page.screenshot()), 'the battle stood still once the page was shown');

      // The save is found again after a reload.
      await page.reload();
      await firstFrame(page);
      await tapUntilLogged(page, log, '0', ['closeNotice', 'begin']);
      await page.touchscreen.tap(...points.rankingTab);
      await page.waitForTimeout(1500);
      await page.screenshot({ path: join(shots, 'hub-after-reload.png') });
      assert.equal(await page.evaluate(() => localStorage.getItem('qZ_uname')), name);

      // A lost drawing context is made anew, and the game goes on drawing.
      await page.evaluate(() => {
        const lose = document.getElementById('game').getContext('webgl2').getExtension('WEBGL_lose_context');
        lose.loseContext();
        setTimeout(() => lose.restoreContext(), 500);
      });
      await page.waitForTimeout(2500);
      assert.equal(await page.locator('#message').isVisible(), false);
      await page.screenshot({ path: join(shots, 'hub-after-lost-context.png') });

      assert.deepEqual(errors, []);
      assert.ok(!log.some((line) => line.includes('missing')), log.join('\n'));
      await context.close();
    });

  test('says so, and does not start, without WebGL2 or with files that do not belong together', async (t) => {
    if (!server.child) return t.skip(server.reason);
    const cases = [
      ['no WebGL2', /WebGL2/, (page) => page.addInitScript(() => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
        };
      })],
      ['a damaged program', /incomplete/, (page) => page.route('**/pelka.wasm', async (route) => {
        const response = await route.fetch();
        const bytes = Buffer.from(await response.body());
        bytes[bytes.length - 1] ^= 1;
        await route.fulfill({ response, body: bytes });
      })],
      ['a manifest of another build', /incomplete/, (page) => page.route('**/manifest.json', async (route) => {
        const response = await route.fetch();
        const manifest = await response.json();
        manifest.build = 'another';
        await route.fulfill({ response, json: manifest });
      })],
      ['a missing font', /incomplete/, (page) => page.route('**/assets/fonts/bold', (route) => route.fulfill({ status: 404 }))],
    ];
    for (const [what, expected, spoil] of cases) {
      const { context, page } = await openPage();
      await spoil(page);
      await page.goto(server.url);
      await page.locator('#message').waitFor({ state: 'visible', timeout: 30000 });
      assert.match(await message(page), expected, what);
      assert.equal(await page.evaluate(() => performance.getEntriesByName('pelka-first-frame').length), 0, what);
      await context.close();
    }
  });

  test('goes on to the hub when the browser refuses to keep the save', async (t) => {
    if (!server.child) return t.skip(server.reason);
    const { context, page, log, crashes } = await openPage();
    await page.addInitScript(() => {
      Storage.prototype.setItem = () => {
        throw new DOMException('the storage is full', 'QuotaExceededError');
      };
    });
    await page.goto(server.url);
    await firstFrame(page);
    await tapUntilLogged(page, log, '0', ['closeNotice', 'begin', 'nameField', nameTyper(context, page)]);
    assert.equal(await page.evaluate(() => localStorage.getItem('qZ_uname')), null);
    assert.deepEqual(crashes, []);
    await context.close();
  });
});
