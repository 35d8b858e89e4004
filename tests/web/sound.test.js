// The browser's sound, heard through the real Web Audio of a Chromium given real touches, clicks and keys:
// started by the first input that may give the page user activation and not before, woken again where the
// browser held it back, never against the game's own stand-still, and decoded by the site's own decoder, so
// that it plays in an engine whose decodeAudioData refuses everything. This headless Chromium lets Web Audio
// run without any activation, whatever its autoplay switch says, so only an engine that keeps the rule, as
// Firefox does, can show that the activation itself is enough.

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { firstFrame, launchBrowser, openPage, server, useSite } from './support.js';

useSite();

const sideways = { width: 844, height: 390 };
const phone = (viewport = sideways) => ({ viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true });

/// Opens `path` of the site in an engine that cannot decode the site's sound, with the page's Sound in
/// `window.pelkaSound` once the game has started.
async function openDeaf(path, options = phone(), on = undefined) {
  const opened = await openPage(options, on);
  await opened.page.addInitScript(() => {
    // An engine without the codec: whatever it is given, it cannot decode.
    BaseAudioContext.prototype.decodeAudioData = function () {
      return Promise.reject(new DOMException('this engine decodes no such file', 'EncodingError'));
    };
    document.addEventListener('pelka-started', (event) => { window.pelkaSound = event.detail.sound; }, { capture: true });
  });
  await opened.page.goto(`${server.url}${path}`);
  await opened.page.waitForFunction(() => window.pelkaSound, null, { timeout: 30000 });
  return opened;
}

const state = (page) => page.evaluate(() => window.pelkaSound.context?.state ?? 'none');
const running = (page) => page.waitForFunction(() => window.pelkaSound.context?.state === 'running', null, { timeout: 5000 });

/// The audio clock's advance over half a second of wall time, in seconds.
const clockAdvance = (page) => page.evaluate(async () => {
  const { context } = window.pelkaSound;
  const before = context.currentTime;
  await new Promise((resolve) => setTimeout(resolve, 500));
  return context.currentTime - before;
});

/// What comes out of the mix over `seconds`: its peak, and the longest run of frames in which both channels
/// are exactly 0 once the first sound has come.
const listen = (page, seconds) => page.evaluate(async (seconds) => {
  const { context, output } = window.pelkaSound;
  const recorder = context.createScriptProcessor(4096, 2, 2);
  const mute = new GainNode(context, { gain: 0 });
  let peak = 0, heard = false, silent = 0, longestSilence = 0;
  recorder.onaudioprocess = ({ inputBuffer }) => {
    const [left, right] = [inputBuffer.getChannelData(0), inputBuffer.getChannelData(1)];
    for (let i = 0; i < left.length; ++i) {
      const level = Math.max(Math.abs(left[i]), Math.abs(right[i]));
      peak = Math.max(peak, level);
      heard ||= level > 0;
      silent = heard && level === 0 ? silent + 1 : 0;
      longestSilence = Math.max(longestSilence, silent);
    }
  };
  output.connect(recorder).connect(mute).connect(context.destination);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  output.disconnect(recorder);
  recorder.disconnect();
  return { peak, longestSilence };
}, seconds);

/// The thread time, in milliseconds, that each animation frame of the page's main thread spent in the calls into
/// sound.js named `functions`, from the first frame with any to the end, in order from least to most.
function threadTimeByFrame(trace, functions) {
  const main = trace.find((event) => event.name === 'thread_name' && event.args.name === 'CrRendererMain' &&
    trace.some((other) => other.tid === event.tid && other.name === 'FireAnimationFrame')).tid;
  const onMain = trace.filter((event) => event.tid === main && event.ph === 'X');
  const frames = onMain.filter((event) => event.name === 'FireAnimationFrame').map((event) => event.ts).sort((a, b) => a - b);
  const calls = onMain.filter((event) => event.name === 'FunctionCall' && event.args.data?.url?.endsWith('/sound.js') &&
    functions.includes(event.args.data.functionName));
  assert.ok(calls.length > 0 && calls.every((call) => call.tdur !== undefined), 'the trace has no thread times of the sound');
  const byFrame = frames.slice(1).map((end, at) => calls.filter((call) => call.ts >= frames[at] && call.ts < end)
    .reduce((sum, call) => sum + call.tdur / 1000, 0));
  return byFrame.slice(byFrame.findIndex((milliseconds) => milliseconds > 0)).sort((a, b) => a - b);
}

describe('the sound in the browser', () => {
  test('plays the music asked for before the first tap, and the effects, in an engine that decodes nothing',
    async () => {
      // A held fight asks for its music as it begins, long before any input.
      const { context, page, errors } = await openDeaf('bench.html?boss=31&phase=0&seconds=60');
      await page.waitForFunction(() => window.pelkaSound.music.clip !== '', null, { timeout: 30000 });
      await page.waitForTimeout(500);
      assert.equal(await state(page), 'none', 'the sound started before any input');
      const refused = await page.evaluate(() => new OfflineAudioContext(1, 128, 44100)
        .decodeAudioData(new ArrayBuffer(64)).then(() => 'decoded', () => 'refused'));
      assert.equal(refused, 'refused');

      await page.touchscreen.tap(sideways.width / 2, sideways.height / 2);
      await running(page);
      assert.ok((await clockAdvance(page)) > 0.3, 'the audio clock stood still');
      await page.waitForFunction(() => window.pelkaSound.music.stream?.sources.size > 0, null, { timeout: 10000 });
      await page.waitForTimeout(300);
      // The fight's tune, a slice after another with nothing between them, and the tank's shots over it.
      const { peak, longestSilence } = await listen(page, 3);
      assert.ok(peak > 0.05, `the mix peaked at ${peak}`);
      assert.ok(longestSilence < 2, `${longestSilence} silent frames within the music`);
      const effects = await page.evaluate(async () => {
        const buffers = await Promise.all(window.pelkaSound.clips.values());
        return buffers.map((buffer) => buffer?.length ?? 0);
      });
      assert.ok(effects.length > 0 && effects.every((length) => length > 0), `effects of ${effects.join(', ')} frames`);
      assert.deepEqual(errors, []);
      await context.close();
    });

  test('starts at the first tap, click or key, as each gives the page user activation', async () => {
    const inputs = [
      ['a tap', (page) => page.touchscreen.tap(sideways.width / 2, 40)],
      ['a click', (page) => page.mouse.click(sideways.width / 2, 40)],
      ['a key', (page) => page.keyboard.press('ArrowLeft')],
    ];
    for (const [what, input] of inputs) {
      const { context, page, errors } = await openDeaf('', phone());
      await firstFrame(page);
      assert.equal(await state(page), 'none', what);
      await input(page);
      await running(page);
      assert.ok((await clockAdvance(page)) > 0.3, `${what}: the audio clock stood still`);
      assert.deepEqual(errors, [], what);
      await context.close();
    }
  });

  test('wakes at a later tap where the browser held the sound back, but never while the game stands still',
    async () => {
      const { context, page, errors } = await openDeaf('', phone());
      await firstFrame(page);
      const tap = () => page.touchscreen.tap(sideways.width / 2, 40);
      await tap();
      await running(page);
      // As a browser does after a call, or where the first touch gave no activation.
      await page.evaluate(() => window.pelkaSound.context.suspend());
      assert.equal(await state(page), 'suspended');
      await tap();
      await running(page);

      // Held upright, the game stands still and silent; a tap on the card that asks to turn the phone leaves it so.
      await page.setViewportSize({ width: sideways.height, height: sideways.width });
      await page.locator('#turn').waitFor({ state: 'visible' });
      await page.waitForFunction(() => window.pelkaSound.context.state === 'suspended');
      await page.touchscreen.tap(sideways.height / 2, sideways.width / 2);
      await page.waitForTimeout(500);
      assert.equal(await state(page), 'suspended', 'a tap woke the sound of a game standing still');
      await page.setViewportSize(sideways);
      await running(page);
      assert.deepEqual(errors, []);
      await context.close();
    });

  // The benchmark's figures for the README; how fast a busy machine decodes is no test's verdict.
  test('measures what decoding costs while a stage runs, at a phone\'s size', async (t) => {
    // As the speed tests run, with a compositor on the graphics chip, as a phone has.
    const fast = await launchBrowser({}, ['--use-angle=swiftshader', '--enable-gpu-compositing', '--ignore-gpu-blocklist']);
    try {
      const { context, page, errors } = await openDeaf('bench.html?boss=14&phase=1&seconds=20', phone(), fast);
      await page.waitForFunction(() => window.pelkaSound.music.clip !== '', null, { timeout: 30000 });
      // Beside the page's own clock, the browser's trace gives the time that the page's thread itself spent in
      // the sound's share of decoding, which a machine busy with other work does not inflate.
      await fast.startTracing(page, { categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline'] });
      await page.touchscreen.tap(sideways.width / 2, sideways.height / 2);
      await page.waitForFunction(() => performance.getEntriesByName('pelka-bench').length > 0, null, { timeout: 120000 });
      const trace = JSON.parse((await fast.stopTracing()).toString()).traceEvents;
      const { decoding, framesPerSecond } = await page.evaluate(() => performance.getEntriesByName('pelka-bench')[0].detail);
      const byFrame = threadTimeByFrame(trace, ['worker.onmessage', 'keepUp', 'sliceEnded']);
      const kb = (bytes) => `${(bytes / 1024).toFixed(0)} kB`, ms = (milliseconds) => `${milliseconds.toFixed(2)} ms`;
      t.diagnostic(`decoding while a boss fight runs at ${framesPerSecond.toFixed(1)} frames a second: on the page's ` +
        `thread at most ${ms(decoding.pageLongestFrameMilliseconds)} in a frame (99th percentile ` +
        `${ms(decoding.page99thPercentileFrameMilliseconds)}, median of those with any ` +
        `${ms(decoding.pageMedianBusyFrameMilliseconds)}), ${ms(decoding.pageLongestTaskMilliseconds)} ` +
        `in a task, ${ms(decoding.pageMillisecondsPerSecond)} a second; in the worker at most ${ms(decoding.longestTask)} ` +
        `in a task, ${ms(decoding.workerMillisecondsPerSecond)} a second; the decoder's memory ${kb(decoding.decoderBytes)}, ` +
        `its open clips ${kb(decoding.clipBytes)}, and its planes kept for reuse ${kb(decoding.spareBytes)}; ` +
        `decoded sound on the page ${kb(decoding.bufferBytes)}; by the trace, the page's thread itself at most ` +
        `${ms(byFrame.at(-1))} in a frame (99th percentile ${ms(byFrame[Math.floor(byFrame.length * 0.99)])})`);
      assert.ok(decoding.workerMillisecondsPerSecond > 0 && decoding.bufferBytes > 0, 'nothing was decoded');
      assert.deepEqual(errors, []);
      await context.close();
    } finally {
      await fast.close();
    }
  });
});
