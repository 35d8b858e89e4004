// Times and weighs the real game on the site's benchmark page, bench.html, at a phone's size and pixel ratio.
// The page takes its own figures; these tests read them and hold them to their budgets.

import assert from 'node:assert/strict';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import { openPage, server, shots, useSite } from './support.js';

// A phone has a compositor on its graphics chip. Without these, this machine composes the page in software and
// reads every frame of the software WebGL back to do it, which stalls the page's own thread for most of a frame.
useSite({ browserArgs: ['--use-angle=swiftshader', '--enable-gpu-compositing', '--ignore-gpu-blocklist'] });

const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true };

async function benchmark(query, timeout) {
  const opened = await openPage(phone);
  await opened.page.goto(`${server.url}bench.html?${query}`);
  const figures = () => opened.page.evaluate(() => performance.getEntriesByName('pelka-bench')[0]?.detail);
  return { ...opened, figures, done: () => opened.page.waitForFunction(
    () => performance.getEntriesByName('pelka-bench').length > 0, null, { timeout }) };
}

describe('the browser build at a phone\'s size', () => {
  // In WebAssembly these are the dearest phases at the highest tier, which of the two depends on the run
  // (tools/web/frames_ratio.sh).
  // The figures are the benchmark's, which the README gives; how fast a busy machine runs is no test's verdict.
  test('measures the steps of game time and the frames drawn a second in the heaviest boss phases',
    async (t) => {
      for (const [boss, phase] of [[31, 0], [14, 1]]) {
        const { context, page, errors, figures, done } =
          await benchmark(`boss=${boss}&phase=${phase}&seconds=8`, 90000);
        await done();
        const { stepsPerSecond, framesPerSecond, pixels } = await figures();
        t.diagnostic(`boss ${boss}, phase ${phase}: ${stepsPerSecond.toFixed(2)} steps and ` +
          `${framesPerSecond.toFixed(1)} frames a second, drawn at ${pixels.join(' × ')}`);
        await page.screenshot({ path: join(shots, `bench-fight-${boss}.png`) });
        assert.deepEqual(pixels, [844 * 3, 390 * 3]);
        assert.ok(stepsPerSecond > 0 && framesPerSecond > 0, `boss ${boss}: the fight did not run`);
        assert.deepEqual(errors, []);
        await context.close();
      }
    });

  // tools/web/frames_ratio.sh holds these against pelka-frames; here it is enough that every phase is timed.
  test('times each phase of every boss unseen, as pelka-frames does natively', async () => {
    const { context, errors, figures, done } = await benchmark('frames=20', 120000);
    await done();
    const lines = (await figures()).lines.map((line) => line.split(' ').map(Number));
    const bosses = [...new Set(lines.map(([boss]) => boss))];
    assert.equal(bosses.length, 15);
    assert.deepEqual(lines.map(([boss, phase]) => `${boss} ${phase}`),
      bosses.flatMap((boss) => [0, 1, 2].map((phase) => `${boss} ${phase}`)));
    assert.ok(lines.every(([, , milliseconds]) => milliseconds > 0), lines.join(' | '));
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('takes no more memory after 20 battles on LOOP than after 5', async (t) => {
    const { context, page, errors, figures, done } = await benchmark('loop&after=5,20&wait', 280000);
    const cdp = await context.newCDPSession(page);
    const heaps = [];
    for (const battles of [5, 20]) {
      await page.waitForFunction((count) => document.getElementById('result').dataset.battles === String(count),
        battles, { timeout: 200000 });
      // The game stands still while it is weighed; what is left after a collection is what it holds.
      await cdp.send('HeapProfiler.collectGarbage');
      heaps.push((await cdp.send('Runtime.getHeapUsage')).usedSize);
      await page.evaluate(() => window.benchGoOn());
    }
    await done();
    const [five, twenty] = (await figures()).readings;
    const mb = (bytes) => (bytes / 2 ** 20).toFixed(2);
    t.diagnostic(`after 5 and 20 battles: the program ${mb(five.wasmBytes)} and ${mb(twenty.wasmBytes)} MB, ` +
      `the JS heap ${mb(heaps[0])} and ${mb(heaps[1])} MB, ${five.textures} and ${twenty.textures} textures; ` +
      `${twenty.steps} steps in ${twenty.seconds.toFixed(1)} s`);
    assert.equal(twenty.wasmBytes, five.wasmBytes);
    assert.ok(twenty.textures <= five.textures, `${five.textures} textures, then ${twenty.textures}`);
    // A collection leaves a little of the heap's own bookkeeping behind, which comes and goes by itself.
    assert.ok(heaps[1] <= heaps[0] * 1.02 + 64 * 1024, `the JS heap went from ${heaps[0]} to ${heaps[1]} bytes`);
    assert.deepEqual(errors, []);
    await context.close();
  });
});
