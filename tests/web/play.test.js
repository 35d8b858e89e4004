// Plays the browser build in a real headless Chromium with touch, served by the ranking server itself.

import assert from 'node:assert/strict';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import {
  firstFrame, message, name, nameTyper, openPage, points, server, shots, tapUntilLogged, titleTime, useSite,
} from './support.js';

useSite();

describe('the browser build', () => {
  test('plays from the title into a battle with touch, keeps the save across a reload, quickly and cleanly',
    async (t) => {
      const { context, page, log, errors } = await openPage();
      await page.goto(server.url);
      await firstFrame(page);
      const timing = await titleTime(page);
      t.diagnostic(`first byte to the title's first frame: ${Math.round(timing)} ms`);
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

  test('says so, and does not start, without WebGL2 or with files that do not belong together', async () => {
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
      ['a missing font', /incomplete/, (page) => page.route('**/assets/fonts/title/bold', (route) => route.fulfill({ status: 404 }))],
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

  test('goes on to the hub when the browser refuses to keep the save', async () => {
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
