// Times the site's first visit as a phone makes it, through tools/web/relay.py: the title on good 4G, on busy
// 4G and on 3G, and the whole site kept for offline play on busy 4G. Each run is a fresh profile with a cold
// cache, in Chromium at 844 × 390 CSS pixels and a pixel ratio of 3, and gives the time from the start of the
// navigation.
//   node tools/web/network_bench.mjs [RUNS [SITE]]
// It serves SITE (build/web/site) with a pelka-ranking (PELKA_RANKING, or build/release's, else build/checked's).
// Playwright comes from tests/web (npm ci there).
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '../..');
const release = join(root, 'build/release/pelka-ranking');
process.env.PELKA_RANKING ??= existsSync(release) ? release : join(root, 'build/checked/pelka-ranking');
const { launchBrowser, site, startRelay, startServer, stopRelays, trustIn } = await import('../../tests/web/support.js');

const runs = Number(process.argv[2] ?? 3);
const served = process.argv[3] ?? site;
const links = [
  { name: 'good 4G', roundTrip: 50, down: 20, up: 5, goal: 1.8 },
  { name: 'busy 4G', roundTrip: 100, down: 8, up: 2, goal: 3.0, whole: 30 },
  { name: '3G', roundTrip: 300, down: 1.6, up: 0.75, goal: 15 },
];
// The longest a run may take before it counts as failed.
const longest = 300000;

/// One cold first visit: seconds to the title's first frame and, with `whole`, until the service worker has
/// kept every file; with the paths that the page took from the network before the title, in order, and the
/// number of requests that its worker made, from the browser's cache or the network.
async function visit(browser, url, whole) {
  const context = await browser.newContext({
    viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const requests = [];
  let fromWorker = 0;
  const errors = [];
  context.on('request', (request) => request.serviceWorker() && ++fromWorker);
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    let titleUp = false;
    cdp.on('Network.responseReceived', ({ response }) => {
      if (!titleUp && !response.fromDiskCache && !response.fromServiceWorker && !response.fromPrefetchCache)
        requests.push(new URL(response.url).pathname);
    });
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('pelka-first-frame').length > 0, null,
      { timeout: longest, polling: 50 });
    titleUp = true;
    const [title, lastByte] = await page.evaluate(() => {
      const shown = performance.getEntriesByName('pelka-first-frame')[0].startTime;
      const ends = performance.getEntriesByType('resource').map((entry) => entry.responseEnd);
      return [shown, Math.max(...ends.filter((end) => end < shown))];
    });
    let kept = null;
    if (whole)
      kept = await page.evaluate(async (timeout) => {
        const registration = await navigator.serviceWorker.ready;
        const worker = registration.active;
        if (worker.state !== 'activated')
          await new Promise((resolve, reject) => {
            setTimeout(() => reject(new Error('the worker never took over')), timeout);
            worker.addEventListener('statechange', () => worker.state === 'activated' && resolve());
          });
        return performance.now();
      }, longest);
    if (errors.length > 0) throw new Error(`the page failed: ${errors.join(' | ')}`);
    return { title: title / 1000, lastByte: lastByte / 1000, kept: kept && kept / 1000, requests, fromWorker };
  } finally {
    await context.close();
  }
}

const folder = mkdtempSync(join(tmpdir(), 'pelka-network-'));
let server, browser;
try {
  server = await startServer(folder, served);
  let said = '';
  server.child.stderr.on('data', (chunk) => { said += chunk; });
  server.child.once('exit', (code, signal) => console.error(`the server ended (${code ?? signal}): ${said.trim()}`));
  // Only from a server whose certificate it trusts does the browser keep files in its cache and register the
  // service worker, as a phone that keeps the site must.
  const home = join(folder, 'home');
  trustIn(join(home, '.pki/nssdb'), join(folder, 'cert.pem'));
  browser = await launchBrowser({ env: { ...process.env, HOME: home } });
  const serverPort = new URL(server.url).port;

  const range = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const median = sorted[sorted.length >> 1];
    return `${sorted[0].toFixed(2)} to ${sorted.at(-1).toFixed(2)} s (median ${median.toFixed(2)} s)`;
  };
  const rows = [];
  for (const link of links) {
    const titles = [], kept = [];
    let last, counted;
    for (let run = 0; run < runs; ++run) {
      // A relay of its own for each visit, so that what it counts is that visit's.
      const relay = await startRelay(serverPort, link);
      last = await visit(browser, `https://127.0.0.1:${relay.port}/`, Boolean(link.whole));
      counted = await relay.stop();
      titles.push(last.title);
      if (last.kept !== null) kept.push(last.kept);
    }
    const { requests } = last;
    const twice = [...new Set(requests.filter((request, i) => requests.indexOf(request) !== i))];
    console.error(`${link.name}, the last run: the title at ${last.title.toFixed(2)} s, the last byte that it ` +
      `needed at ${last.lastByte.toFixed(2)} s; ${requests.length} responses from the network before the title ` +
      `(${requests.join(' ')})${twice.length > 0 ? `, more than once: ${twice.join(' ')}` : ''}; ` +
      `${last.fromWorker} requests of the worker; ${counted.connections} connections, ` +
      `${(counted.down / 1e6).toFixed(2)} MB down and ${(counted.up / 1e6).toFixed(2)} MB up in all`);
    const shape = `${link.roundTrip} ms, ${link.down}/${link.up} Mbit/s`;
    rows.push([`the title, ${link.name} (${shape})`, range(titles), `${link.goal} s`]);
    if (link.whole) rows.push([`the whole site kept for offline play, ${link.name}`, range(kept), `${link.whole} s`]);
  }
  console.log(`| | ${runs} cold first visits | Goal |\n|---|---|---|`);
  for (const row of rows) console.log(`| ${row.join(' | ')} |`);
} finally {
  await browser?.close();
  stopRelays();
  server?.child?.kill('SIGTERM');
  rmSync(folder, { recursive: true, force: true });
}
