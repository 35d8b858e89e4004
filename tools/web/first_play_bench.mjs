// Times a player's first minute through a phone's link (tools/web/relay.py), cold, in a fresh profile that trusts
// the server as a phone that keeps the site must: from the title through the notice, the name (typed over 3 s)
// and the hub, through the tutorial into the first stage, with a second to read each screen before its tap, in
// Chromium at 844 × 390 CSS pixels and a pixel ratio of 3. It does so on an instant link, on good 4G, busy 4G and
// 3G, served by pelka-ranking --site and by nginx in front of it (tools/ranking/front.sh), and gives the longest
// time with no new frame, how long the loading sign showed, and the time from the title to the stage against the
// instant link's.
//   node tools/web/first_play_bench.mjs [RUNS [LINK...]]
// LINK is any of instant, good, busy and 3G (all by default). The site is PELKA_SITE, or build/web/site; the
// server PELKA_RANKING, or build/release's. Playwright comes from tests/web (npm ci there).
import { execFileSync } from 'node:child_process';
import { chmodSync, existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '../..');
const release = join(root, 'build/release/pelka-ranking');
process.env.PELKA_RANKING ??= existsSync(release) ? release : join(root, 'build/checked/pelka-ranking');
const {
  freePort, launchBrowser, layoutOf, name, points, site, startRelay, startServer, stopRelays, tapUntilGameLogs,
  trustIn,
} = await import('../../tests/web/support.js');

const runs = Number(process.argv[2] ?? 2);
const served = process.env.PELKA_SITE ?? site;
const links = [
  { name: 'instant' },
  { name: 'good', shape: 'good 4G (50 ms, 20/5 Mbit/s)', roundTrip: 50, down: 20, up: 5 },
  { name: 'busy', shape: 'busy 4G (100 ms, 8/2 Mbit/s)', roundTrip: 100, down: 8, up: 2 },
  { name: '3G', shape: '3G (300 ms, 1.6/0.75 Mbit/s)', roundTrip: 300, down: 1.6, up: 0.75 },
].filter((link) => process.argv.length <= 3 || process.argv.slice(3).includes(link.name));
const front = join(root, 'tools/ranking/front.sh');
const reading = 1000;  // milliseconds to read a screen before its tap
const longest = 300000;

/// Records in the page every frame that is drawn and every line that the game logs, on the page's clock.
function watchTheGame() {
  window.benchFrames = [];
  window.benchLines = [];
  const log = console.log;
  console.log = (...args) => {
    window.benchLines.push([performance.now(), String(args[0])]);
    log(...args);
  };
  window.addEventListener('pelka-started', ({ detail: { drawing } }) => {
    const draw = drawing.drawFrame.bind(drawing);
    drawing.drawFrame = (...args) => {
      draw(...args);
      window.benchFrames.push(performance.now());
    };
  }, true);
}

/// One cold first minute at `url`: seconds from the navigation to the title, and from the title to the stage; the
/// longest time without a new frame meanwhile; the loading sign's showings, in seconds; the taps that had to be
/// made again; and how many of the page's requests the server answered as "not modified".
async function journey(browser, url) {
  const context = await browser.newContext({
    viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const errors = [], log = [];
  try {
    await context.addInitScript(watchTheGame);
    const page = await context.newPage();
    // What the page asked the server again for, having it already: the worker keeps it, and it should take it there.
    let asked = 0;
    page.on('response', (response) => response.status() === 304 && ++asked);
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('console', (message) => (message.type() === 'error' ? errors : log).push(message.text()));
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('pelka-first-frame').length > 0, null,
      { timeout: longest, polling: 50 });
    const layout = await layoutOf(page);
    // A player reads a screen once it is there: the game waits for no page.
    const settled = () => page.waitForFunction(() => {
      const count = (mark) => performance.getEntriesByName(mark).length;
      return count('pelka-waiting') === count('pelka-waited');
    }, null, { timeout: longest, polling: 50 });
    const readThenTap = async (point) => {
      await settled();
      await sleep(reading);
      await page.touchscreen.tap(...layout.centred(points[point]));
    };
    const typeName = async () => {
      await settled();
      if (!(await page.locator('#field').isVisible())) return;
      const cdp = await context.newCDPSession(page);
      for (const character of name) {
        await sleep(reading);
        await cdp.send('Input.insertText', { text: character });
      }
      await page.keyboard.press('Enter');
    };
    // Each screen's taps once, as a player makes them; where the game has not gone on by then, the machine was too
    // slow for a tap, and they are made again until it does, which the run reports.
    const again = [];
    const play = async (line, taps) => {
      const from = log.length;
      for (const tap of taps) await (typeof tap === 'function' ? tap() : readThenTap(tap));
      const logged = () => log.slice(from).includes(line);
      for (let tenths = 0; tenths < 100 && !logged(); ++tenths) await sleep(100);
      if (logged()) return;
      again.push(line);
      await tapUntilGameLogs(log, line, taps, { tapPoint: readThenTap, pause: 0, rounds: 20 });
    };
    await play('0', ['closeNotice', 'begin', 'nameField', typeName]);
    // Setting out draws the curtain and opens it on the tutorial, which takes the game 1.2 s.
    const curtain = () => sleep(1200);
    await play('4', ['firstArea', 'setOut', curtain, ...Array(5).fill('nextSlide'), 'endTutorial']);
    await settled();
    await sleep(500);
    const seen = await page.evaluate(() => {
      const [navigation] = performance.getEntriesByType('navigation');
      const at = (mark) => performance.getEntriesByName(mark).map((entry) => entry.startTime);
      return {
        start: navigation.startTime, title: at('pelka-first-frame')[0], stage: window.benchLines.find(([, line]) => line === '4')[0],
        frames: window.benchFrames, signs: at('pelka-loading-sign'), waited: at('pelka-waited'),
      };
    });
    if (errors.length > 0) throw new Error(`the page failed: ${errors.join(' | ')}`);
    let gap = 0;
    const frames = seen.frames.filter((time) => time >= seen.title && time <= seen.stage);
    for (let i = 1; i < frames.length; ++i) gap = Math.max(gap, frames[i] - frames[i - 1]);
    const signs = seen.signs.map((shown) => (seen.waited.find((time) => time > shown) ?? seen.stage) - shown);
    return {
      title: (seen.title - seen.start) / 1000, toStage: (seen.stage - seen.title) / 1000, gap: gap / 1000,
      signs: signs.map((time) => time / 1000), again, asked,
    };
  } finally {
    await context.close();
  }
}

const range = (values, digits = 2) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[0] === sorted.at(-1) ? `${sorted[0].toFixed(digits)} s`
    : `${sorted[0].toFixed(digits)} to ${sorted.at(-1).toFixed(digits)} s`;
};

const folder = mkdtempSync(join(tmpdir(), 'pelka-first-play-'));
const frontFolder = join(folder, 'front');
chmodSync(folder, 0o755);  // nginx's workers, as nobody, must reach the front's folder
let own, browser, frontStarted = false;
try {
  own = await startServer(folder, served);
  const frontPort = await freePort();
  try {
    execFileSync(front, ['start', frontFolder, '--site', served, '--db', join(folder, 'front.db'),
      '--cert', join(folder, 'cert.pem'), '--key', join(folder, 'key.pem'), '--listen', `127.0.0.1:${frontPort}`,
      '--program', process.env.PELKA_RANKING], { stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (error) {
    throw new Error(`the front did not start: ${error.stderr}`);
  }
  frontStarted = true;
  const home = join(folder, 'home');
  trustIn(join(home, '.pki/nssdb'), join(folder, 'cert.pem'));
  browser = await launchBrowser({ env: { ...process.env, HOME: home } });
  const servers = [
    { name: '`pelka-ranking --site`', port: Number(new URL(own.url).port) },
    { name: 'behind nginx (HTTP/2)', port: frontPort },
  ];

  const rows = [];
  for (const server of servers) {
    let instant = null;
    for (const link of links) {
      const results = [];
      for (let run = 0; run < runs; ++run) {
        const relay = link.roundTrip ? await startRelay(server.port, link) : null;
        results.push(await journey(browser, `https://127.0.0.1:${relay?.port ?? server.port}/`));
        await relay?.stop();
        const last = results.at(-1);
        console.error(`${server.name}, ${link.name}: the title at ${last.title.toFixed(2)} s, the stage ` +
          `${last.toStage.toFixed(2)} s after it; the longest frame gap ${last.gap.toFixed(2)} s; the sign ` +
          `${last.signs.length} times, ${last.signs.map((time) => time.toFixed(2)).join(' ')} s; ` +
          `${last.asked} files of the page's answered "not modified"` +
          `${last.again.length > 0 ? `; taps made again until the game logged ${last.again.join(', ')}` : ''}`);
      }
      const toStage = results.map((result) => result.toStage);
      if (link.name === 'instant') instant = toStage;
      const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
      const behind = instant && link.name !== 'instant'
        ? ` (${(median(toStage) - median(instant)).toFixed(1)} s beside the instant link)` : '';
      const signs = results.map((result) => result.signs.reduce((sum, time) => sum + time, 0));
      const longestSign = results.map((result) => Math.max(0, ...result.signs));
      rows.push([server.name, link.shape ?? 'instant (loopback)', range(results.map((result) => result.title)),
        range(toStage, 1) + behind, range(results.map((result) => result.gap)),
        `${range(signs)} (longest ${range(longestSign)})`]);
    }
  }
  console.log(`| Served by | Link | The title | Title to stage | Longest with no new frame | Loading sign shown, ` +
    `in all (longest) |\n|---|---|---|---|---|---|`);
  for (const row of rows) console.log(`| ${row.join(' | ')} |`);
} finally {
  await browser?.close();
  stopRelays();
  own?.child?.kill('SIGTERM');
  if (frontStarted) execFileSync(front, ['stop', frontFolder], { stdio: 'ignore' });
  rmSync(folder, { recursive: true, force: true });
}
