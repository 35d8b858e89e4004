// An engine too old for the program is told so in the page's own box, before anything large is fetched.

import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';

import { openPage, server, shots, useSite } from './support.js';

useSite();

// This Chromium has every feature that the program needs, and no switch to take one away; so its check is made
// to answer as an older engine's would, with no SIMD, or with no WebAssembly at all.
const engines = [
  ['no SIMD', 'SIMD', () => {
    const validate = WebAssembly.validate;
    const simd = (bytes) => bytes.some((byte, i) => byte === 0xfd && bytes[i + 1] === 0x0f);
    WebAssembly.validate = (bytes) => !simd(new Uint8Array(bytes)) && validate(bytes);
  }],
  ['no WebAssembly', 'SIMD, bulk memory, saturating float to int, reference types', () => {
    delete window.WebAssembly;
  }],
];

for (const [engine, missing, olden] of engines)
  test(`with ${engine}, says that the browser is too old and what would run the game, having fetched nothing large`,
    async (t) => {
      const { context, page, errors } = await openPage({
        viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
      });
      await page.addInitScript(olden);
      const fetched = [];
      page.on('requestfinished', async (request) => {
        const sizes = await request.sizes();
        fetched.push([new URL(request.url()).pathname, sizes.responseBodySize + sizes.responseHeadersSize]);
      });
      await page.goto(server.url);
      await page.locator('#message').waitFor({ state: 'visible', timeout: 30000 });
      const [ja, en] = await page.locator('#message p').allTextContents();
      assert.match(ja, /この ブラウザは 古いため/);
      for (const version of ['Chrome', '96', 'Firefox 89', 'Safari 16.4', 'iOS 16.4']) {
        assert.ok(ja.includes(version), `${version} in ${ja}`);
        assert.ok(en.includes(version), `${version} in ${en}`);
      }
      assert.ok(en.includes(`too old for the game: its WebAssembly lacks ${missing}.`), en);
      await page.screenshot({ path: join(shots, `old-engine-${engine.replaceAll(' ', '-')}.png`) });

      // Long enough for the page's program to have fetched the game, had it gone on.
      await page.waitForTimeout(2000);
      const names = fetched.map(([name]) => name);
      assert.ok(!names.some((name) => /^\/(pelka\.wasm|manifest\.json|assets\/)/.test(name)), names.join(' '));
      const bytes = fetched.reduce((sum, [, size]) => sum + size, 0);
      t.diagnostic(`fetched ${bytes} bytes: ${names.join(' ')}`);
      assert.ok(bytes < 100_000, `${bytes} bytes: ${names.join(' ')}`);
      assert.equal(await page.evaluate(() => navigator.serviceWorker.getRegistrations().then((all) => all.length)), 0);
      assert.deepEqual(errors, []);
      await context.close();
    });
