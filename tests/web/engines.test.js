// Plays the site in each of the three engines as a new player would: the title, a name, the hub, a stage, sound
// from the first real tap, the full screen, the save over a reload, and the site kept by its service worker
// once the server is gone. Each engine trusts the server's certificate, as a device that keeps the site must,
// and each runs beside the others with a server of its own.

import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, describe, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';

import { chromium, firefox, waitFor, webkit } from './engines.js';
import { layoutOf, name, points, shots, site, startServer, tapUntilGameLogs, titleTime } from './support.js';

const engines = { chromium, firefox, webkit };
const size = { width: 1280, height: 720 };

// Where the page's full screen can be shown here: WebKit's driver has no touch, and the page asks for the full
// screen only at a touch. Firefox grants it only to a window that has the focus, which a phone's browser always
// has and one on an X server of its own has once a person has clicked in it.
const showsFullScreen = { chromium: true, firefox: true, webkit: false };
// Firefox asks the player whether to keep the site's storage, in a prompt that would end the full screen.
const promptsToKeep = { chromium: false, firefox: true, webkit: false };

// What a test left open when its time ran out: its browser and its server.
const opened = new Set();
after(async () => {
  for (const close of opened) await close().catch(() => {});
});

// The full screen may have changed the canvas's size since the last tap.
const tapAt = async (page, point) => page.tap((await layoutOf(page)).centred(points[point]));

const tapUntilLogged = (page, line, taps) => tapUntilGameLogs(page.log, line, taps,
  { tapPoint: (point) => tapAt(page, point), look: async () => page.drain?.(), rounds: 40, pause: 250 });

const firstFrame = (page) => waitFor(() => page.evaluate(() => performance.getEntriesByName('pelka-first-frame').length > 0),
  'the title\'s first frame', 60000);

/// Keeps every audio context that the page makes, every change of the full screen, and each time that the browser
/// is asked to keep the storage, with what held then and its answer, leaving all three the engine's own: the
/// constructor and the call are the engine's, only watched.
function watchSoundAndScreen() {
  window.watched = { contexts: [], screens: [], asked: [] };
  // A page that is not from a secure origin, such as a blank one, has no storage manager.
  const persist = window.StorageManager?.prototype.persist;
  if (persist)
    StorageManager.prototype.persist = function () {
      const call = { named: Boolean(localStorage.getItem('qZ_uname')), screen: Boolean(document.fullscreenElement),
        acting: navigator.userActivation.isActive, answer: null };
      window.watched.asked.push(call);
      const answer = persist.call(this);
      answer.then((granted) => { call.answer = granted; }, () => {});
      return answer;
    };
  window.AudioContext = new Proxy(window.AudioContext, {
    construct(target, args, newTarget) {
      const context = Reflect.construct(target, args, newTarget);
      window.watched.contexts.push(context);
      return context;
    },
  });
  document.addEventListener('fullscreenchange', () => window.watched.screens.push(Boolean(document.fullscreenElement)));
}

/// The page's audio contexts, each with its state and its clock twice, a third of a second apart.
const sound = (page) => page.evaluate(async () => {
  const before = window.watched.contexts.map((context) => context.currentTime);
  await new Promise((resolve) => setTimeout(resolve, 300));
  return window.watched.contexts.map((context, at) =>
    ({ state: context.state, moved: context.currentTime > before[at], time: context.currentTime }));
});

/// The page's changes of the full screen, whether it holds it now, and each time that it asked to keep the storage.
const screenAndAsking = (page) => page.evaluate(() =>
  ({ screens: window.watched.screens, held: Boolean(document.fullscreenElement), asked: window.watched.asked }));

describe('the site in each engine', { concurrency: true }, () => {
  for (const [key, launch] of Object.entries(engines))
    describe(`the site in ${key}`, () => {
      test('plays by touch from the title into a stage with sound and the full screen, keeps the save, and is kept offline',
        { timeout: 420000 }, async (t) => {
          const folder = mkdtempSync(join(tmpdir(), `pelka-${key}-`));
          mkdirSync(shots, { recursive: true });
          const server = await startServer(folder);
          const stopServer = async () => server.child.kill('SIGTERM');
          opened.add(stopServer);
          let page;
          try {
            page = await launch({ viewport: size, trusted: join(folder, 'cert.pem') });
            opened.add(page.close);
            const shot = (what) => page.screenshot(join(shots, `${key}-${what}.png`));
            t.diagnostic(`${page.engine} ${page.version}, by ${page.input}`);
            const gesture = page.input === 'touch' ? 'tap' : 'click';

            await page.preload(watchSoundAndScreen);
            // One real click, on the blank page before the game's, gives Firefox's window the focus; its activation
            // stays with that page.
            if (page.clickOnScreen) {
              page.clickOnScreen([size.width / 2, size.height / 2]);
              await sleep(500);
            }
            await page.goto(server.url);
            await firstFrame(page);
            const timing = await titleTime(page);
            t.diagnostic(`first byte to the title's first frame: ${Math.round(timing)} ms`);
            await sleep(1000);
            await shot('title');

            // The driver's own calls gave the page no activation: what follows comes of the taps alone.
            assert.deepEqual(await page.evaluate(() => [navigator.userActivation.hasBeenActive, document.fullscreenElement]),
              [false, null]);
            await tapAt(page, 'closeNotice');
            const tapped = Date.now();
            const heard = await waitFor(async () => {
              const contexts = await sound(page);
              return contexts.length === 1 && contexts[0].state === 'running' && contexts[0].moved && contexts;
            }, 'sound after the first tap', 5000).catch(async () => sound(page));
            t.diagnostic(`sound after the first ${gesture}, checked for ${Date.now() - tapped} ms: ${JSON.stringify(heard)}`);
            const screens = await page.evaluate(() => window.watched.screens);
            t.diagnostic(`the full screen after the first ${gesture}: ${JSON.stringify(screens)}`);
            await shot('first-tap');

            // Through the name entry, typed as keys into the page's text box, to the hub.
            await tapUntilLogged(page, '0', ['closeNotice', 'begin', 'nameField', async () => {
              if (await page.evaluate(() => document.activeElement?.id === 'field')) await page.type(name);
            }]);
            assert.equal(await page.evaluate(() => localStorage.getItem('qZ_uname')), name);
            await sleep(1000);
            await shot('hub');
            // The name makes the save worth keeping: the moment at which a prompt would come.
            const named = await screenAndAsking(page);
            t.diagnostic(`at the hub: ${JSON.stringify(named)}`);
            await tapUntilLogged(page, '4', ['firstArea', 'setOut', 'nextSlide', 'nextSlide', 'endTutorial']);
            await sleep(1500);
            await shot('battle');

            // The save is found again after a reload, and the browser is asked to keep it before the first tap; the
            // full screen that the tap asks for holds.
            await page.reload();
            await firstFrame(page);
            await sleep(1000);
            const reloaded = await page.evaluate(() => window.watched.asked);
            await tapUntilLogged(page, '0', ['closeNotice', 'begin']);
            assert.equal(await page.evaluate(() => localStorage.getItem('qZ_uname')), name);
            await sleep(2000);
            const again = await screenAndAsking(page);
            t.diagnostic(`reloaded, before the first tap: ${JSON.stringify(reloaded)}; ` +
              `at the hub: ${JSON.stringify(again)}`);

            // The service worker has kept every file, so the site starts with its server gone.
            const kept = await page.evaluate(async () => {
              const registration = await navigator.serviceWorker.ready;
              const worker = registration.active;
              if (worker.state !== 'activated')
                await new Promise((resolve) => worker.addEventListener('statechange', () => worker.state === 'activated' && resolve()));
              const names = await caches.keys();
              return { names, files: names.length === 1 ? (await (await caches.open(names[0])).keys()).length : 0 };
            });
            // Every file that a player's device keeps, the manifest, and the page under the site's own address.
            const { files } = JSON.parse(readFileSync(join(site, 'manifest.json'), 'utf8'));
            const played = Object.values(files).filter(({ when }) => when !== 'bench').length;
            assert.deepEqual([kept.names.length, kept.files], [1, played + 2], JSON.stringify(kept));
            // The game is closed before its server goes, as a player's would be, so that nothing of this visit
            // is still on its way.
            await page.drain?.();
            assert.deepEqual(page.errors, []);
            // Nor a warning, such as an audio context made at an input that gave no activation; Chromium's graphics
            // driver reports its own performance to the console too.
            assert.deepEqual(page.warnings.filter((line) => !/GL Driver Message/.test(line)), []);
            await page.goto('about:blank');
            server.child.kill('SIGTERM');
            await new Promise((resolve) => server.child.once('exit', resolve));
            await page.goto(server.url);
            await firstFrame(page);
            assert.equal(await page.evaluate(() => document.getElementById('message').hidden), true);
            await sleep(1000);
            await shot('offline');

            // With the server gone, only the ranking fails, and Chromium says so for each of its requests.
            await page.drain?.();
            const offline = page.errors.filter((line) => !/ERR_CONNECTION_REFUSED \(\S+\/vbln_data\//.test(line));
            if (offline.length > 0) {
              // Whether what failed was kept, and whether it comes now.
              const failed = [...new Set(offline.map((line) => /(assets\/\S+?):? /.exec(line)?.[1]).filter(Boolean))];
              t.diagnostic(`offline, failed and now: ${JSON.stringify(await page.evaluate(async (names) => {
                const cache = await caches.open((await caches.keys())[0]);
                return Promise.all(names.map(async (name) => [name, Boolean(await cache.match(name)),
                  await fetch(name).then((response) => response.status, (error) => String(error))]));
              }, failed))}`);
            }
            assert.deepEqual(offline, []);
            assert.equal(heard.length === 1 && heard[0].state, 'running', `no sound after the first tap: ${JSON.stringify(heard)}`);
            assert.ok(heard[0].moved, 'the sound\'s clock stood still');
            // Asked only once there is a name to keep, and where the browser prompts, never in the full screen.
            for (const call of [...named.asked, ...again.asked]) {
              assert.ok(call.named, `asked with no name kept: ${JSON.stringify(call)}`);
              if (promptsToKeep[key]) assert.ok(!call.screen, `asked in the full screen: ${JSON.stringify(call)}`);
            }
            // Its prompt came over the title, before the first tap, and stood unanswered until the tap.
            if (promptsToKeep[key])
              assert.deepEqual(reloaded.map(({ screen, acting, answer }) => [screen, acting, answer]),
                [[false, false, null]]);
            if (showsFullScreen[key]) {
              assert.deepEqual(screens.slice(0, 1), [true], 'no full screen after the first tap');
              assert.deepEqual([named.screens, named.held], [[true], true], 'the full screen was lost by the hub');
              assert.deepEqual([again.screens, again.held], [[true], true], 'the full screen was lost after a reload');
            }
          } catch (error) {
            // What the page showed when it failed, and what it said in its box.
            await page?.screenshot(join(shots, `${key}-failed.png`)).catch(() => {});
            const said = await page?.evaluate(() => document.getElementById('message').textContent).catch(() => '');
            if (said) error.message += `\nthe page says: ${said}`;
            throw error;
          } finally {
            if (page) {
              opened.delete(page.close);
              await page.close();
            }
            opened.delete(stopServer);
            await stopServer();
            rmSync(folder, { recursive: true, force: true });
          }
        });
    });
});
