// The three browser engines that the site is played in, behind one small page interface: Chromium through
// Playwright, Firefox through WebDriver BiDi, and WebKitGTK through its WebDriver on a display of its own.
//
// A page gives `evaluate(fn, ...args)` (JSON in and out), `preload(fn)` to run `fn` before each document's own
// scripts, `tap([x, y])` with the engine's own input, `type(text)`, `screenshot(path)`, `goto(url)`, `reload()`,
// `close()`, and the console's `log`, `warnings` and `errors` as the engine reports them. No evaluation grants
// the page a user activation: only the taps do, as a player's finger or mouse would. Firefox's also gives
// `clickOnScreen([x, y])`, a click of its X server's own mouse.

import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { WebSocket } from 'ws';

import { freePort, launchBrowser, trustIn } from './support.js';

export const firefoxPath = process.env.PELKA_FIREFOX ?? 'firefox-esr';
export const webkitDriverPath = process.env.PELKA_WEBKIT_DRIVER ?? 'WebKitWebDriver';

/// Waits until `check()` gives something, at most `milliseconds`; then fails with `what`.
export async function waitFor(check, what, milliseconds = 30000) {
  const end = Date.now() + milliseconds;
  for (;;) {
    const got = await check();
    if (got) return got;
    if (Date.now() > end) throw new Error(`waited ${milliseconds} ms for ${what}`);
    await sleep(100);
  }
}

/// Runs `fn` in a page from its source, with JSON arguments and a JSON result; each engine's driver passes the
/// one string in and out, so that no engine's way of copying values matters.
const wrapped = (fn) => `async (json) => JSON.stringify(await (${fn})(...JSON.parse(json)) ?? null)`;

/// Lines that a process writes, as they come, to `onLine`.
function readLines(stream, onLine) {
  let rest = '';
  stream.setEncoding('utf8');
  stream.on('data', (chunk) => {
    const lines = (rest + chunk).split('\n');
    rest = lines.pop();
    for (const line of lines) onLine(line);
  });
}

/// Ends a process that the driver started, and waits for it, killing it if it lingers.
async function end(child, milliseconds = 5000) {
  if (!child || child.exitCode !== null || child.signalCode !== null) return;
  const gone = new Promise((resolve) => child.once('exit', resolve));
  child.kill('SIGTERM');
  if (!(await Promise.race([gone.then(() => true), sleep(milliseconds).then(() => false)]))) {
    child.kill('SIGKILL');
    await gone;
  }
}

// Chromium -------------------------------------------------------------------------------------------------------

/// Headless Chromium with the autoplay rule of a browser as players have it, which no flag of Playwright's relaxes.
export async function chromium({ viewport, scale = 1, trusted }) {
  const home = trusted ? trustingHome(trusted) : null;
  const browser = await launchBrowser(home ? { env: { ...process.env, HOME: home.folder } } : {},
    ['--autoplay-policy=document-user-activation-required']);
  const version = browser.version();
  const context = await browser.newContext({
    viewport, deviceScaleFactor: scale, hasTouch: true, isMobile: false, ignoreHTTPSErrors: !trusted,
  });
  const page = await context.newPage();
  // Playwright's own evaluations count as a user's gesture; the protocol's, asked not to, do not.
  const cdp = await context.newCDPSession(page);
  const log = [], warnings = [], errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(`${message.text()} (${message.location().url})`);
    else if (message.type() === 'warning') warnings.push(message.text());
    else log.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  return {
    engine: 'Chromium', version, input: 'touch', log, warnings, errors,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    preload: (fn) => page.addInitScript(`(${fn})()`),
    evaluate: async (fn, ...args) => {
      const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', {
        expression: `(${wrapped(fn)})(${JSON.stringify(JSON.stringify(args))})`,
        awaitPromise: true, returnByValue: true, userGesture: false,
      });
      if (exceptionDetails) throw new Error(`in the page: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
      return JSON.parse(result.value);
    },
    tap: ([x, y]) => page.touchscreen.tap(x, y),
    type: async (text) => {
      await page.keyboard.insertText(text);
      await page.keyboard.press('Enter');
    },
    // Playwright's own screenshot counts as a gesture too.
    screenshot: async (path) => writeFileSync(path, Buffer.from((await cdp.send('Page.captureScreenshot')).data, 'base64')),
    close: async () => {
      await browser.close();
      home?.remove();
    },
  };
}

/// A home folder whose NSS store, which Chromium reads there, trusts the server's certificate `cert`.
function trustingHome(cert) {
  const folder = mkdtempSync(join(tmpdir(), 'pelka-home-'));
  trustIn(join(folder, '.pki/nssdb'), cert);
  return { folder, remove: () => rmSync(folder, { recursive: true, force: true }) };
}

/// WebDriver's key actions that type `text` one character at a time, then Enter.
const keys = (text) => ({
  type: 'key', id: 'keyboard',
  actions: [...text, '\uE007'].flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]),
});

/// An X server on a free display of its own, so that several runs at once never share one.
async function xServer(folder) {
  const child = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1920x1080x24', '-nolisten', 'tcp', '-auth',
    join(folder, 'xauthority')], { stdio: ['ignore', 'pipe', 'ignore'] });
  const display = await new Promise((resolve, reject) => {
    readLines(child.stdout, (line) => resolve(`:${line.trim()}`));
    child.once('exit', () => reject(new Error('Xvfb ended before it gave a display')));
    setTimeout(() => reject(new Error('Xvfb gave no display within 10 s')), 10000).unref();
  });
  return { display, stop: () => end(child) };
}

/// A sound server of its own whose only output is a null sink, which takes the sound at the pace of a real card.
async function soundServer(folder) {
  const run = join(folder, 'pulse');
  mkdirSync(run);
  const socket = join(run, 'native');
  const child = spawn('pulseaudio', ['-n', '--daemonize=no', '--exit-idle-time=-1', '--disable-shm=yes',
    '--load=module-null-sink sink_name=null', `--load=module-native-protocol-unix auth-anonymous=1 socket=${socket}`],
  { env: { ...process.env, HOME: folder, XDG_RUNTIME_DIR: run }, stdio: 'ignore' });
  await waitFor(() => existsSync(socket) || child.exitCode !== null, 'the sound server', 10000);
  if (child.exitCode !== null) throw new Error('the sound server did not start');
  return { address: `unix:${socket}`, stop: () => end(child) };
}

// Firefox --------------------------------------------------------------------------------------------------------

// The profile's preferences: sound through a sound server, which a machine with no sound card still has in the
// null sink of one of the driver's own (through ALSA's null device, which takes samples as fast as they come,
// Firefox's audio thread spins and now and then never lets a stream start); no notice that would cover the page
// in the full screen; and none of the browser's own traffic.
const firefoxPreferences = {
  'media.cubeb.backend': 'pulse',
  'full-screen-api.warning.timeout': 0,
  'full-screen-api.transition-duration.enter': '0 0',
  'full-screen-api.transition-duration.leave': '0 0',
  'browser.shell.checkDefaultBrowser': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'toolkit.telemetry.reportingpolicy.firstRun': false,
  'app.update.disabledForTesting': true,
  'browser.safebrowsing.update.enabled': false,
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
};

/// A connection to a WebDriver BiDi endpoint: `send(method, params)` and `on(event, listener)`.
async function bidi(url) {
  const socket = new WebSocket(url);
  await new Promise((resolve, reject) => {
    socket.once('open', resolve);
    socket.once('error', reject);
  });
  let next = 0;
  const waiting = new Map(), listeners = new Map();
  socket.on('message', (data) => {
    const message = JSON.parse(data.toString());
    if (message.type === 'event') {
      for (const listener of listeners.get(message.method) ?? []) listener(message.params);
      return;
    }
    const call = waiting.get(message.id);
    if (!call) return;
    waiting.delete(message.id);
    if (message.type === 'error') call.reject(new Error(`${call.method}: ${message.error}: ${message.message}`));
    else call.resolve(message.result);
  });
  socket.on('close', () => {
    for (const call of waiting.values()) call.reject(new Error(`${call.method}: the browser went away`));
    waiting.clear();
  });
  return {
    send: (method, params = {}) => new Promise((resolve, reject) => {
      const id = ++next;
      waiting.set(id, { method, resolve, reject });
      socket.send(JSON.stringify({ id, method, params }));
    }),
    on: (event, listener) => listeners.set(event, [...(listeners.get(event) ?? []), listener]),
    close: () => socket.close(),
  };
}

/// The environment without the variable that would make Firefox headless whatever its value.
function withoutHeadless() {
  const rest = { ...process.env };
  delete rest.MOZ_HEADLESS;
  return rest;
}

/// Firefox on an X server, in a profile and home folder of its own, driven with touch over WebDriver BiDi.
export async function firefox({ viewport, scale = 1, trusted }) {
  const home = mkdtempSync(join(tmpdir(), 'pelka-firefox-'));
  const profile = join(home, 'profile');
  mkdirSync(profile);
  writeFileSync(join(profile, 'user.js'), Object.entries(firefoxPreferences)
    .map(([name, value]) => `user_pref(${JSON.stringify(name)}, ${JSON.stringify(value)});\n`).join(''));
  // Firefox keeps its own store of certificates in the profile.
  if (trusted) trustIn(profile, trusted, 'C,,');
  const version = execFileSync(firefoxPath, ['--version'], { env: { ...process.env, HOME: home } }).toString().trim();
  // Headless, this Firefox finds no WebGL.
  const x = await xServer(home);
  const sound = await soundServer(home);
  const child = spawn(firefoxPath, ['--no-remote', '--profile', profile, '--remote-debugging-port=0',
    `--width=${viewport.width}`, `--height=${viewport.height}`, 'about:blank'],
  { env: { ...withoutHeadless(), HOME: home, DISPLAY: x.display, XAUTHORITY: join(home, 'xauthority'),
    PULSE_SERVER: sound.address, MOZ_CRASHREPORTER_DISABLE: '1' }, stdio: ['ignore', 'pipe', 'pipe'] });
  let said = '';
  const endpoint = new Promise((resolve, reject) => {
    readLines(child.stderr, (line) => {
      said += `${line}\n`;
      const found = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(line);
      if (found) resolve(found[1]);
    });
    child.once('exit', () => reject(new Error(`Firefox ended before it listened:\n${said}`)));
    setTimeout(() => reject(new Error(`Firefox did not listen within 30 s:\n${said}`)), 30000).unref();
  });
  child.stdout.resume();
  const remove = async () => {
    await end(child);
    await sound.stop();
    await x.stop();
    rmSync(home, { recursive: true, force: true });
  };
  let connection;
  try {
    connection = await bidi(`${await endpoint}/session`);
    await connection.send('session.new', { capabilities: { alwaysMatch: { acceptInsecureCerts: !trusted } } });
  } catch (error) {
    await remove();
    throw error;
  }
  const { contexts: [{ context }] } = await connection.send('browsingContext.getTree', {});
  await connection.send('browsingContext.setViewport', { context, viewport, devicePixelRatio: scale });
  await connection.send('browsingContext.activate', { context });
  const log = [], warnings = [], errors = [];
  connection.on('log.entryAdded', (entry) => {
    if (entry.level === 'error') errors.push(entry.text);
    else if (entry.level === 'warn') warnings.push(entry.text);
    else if (entry.type === 'console') log.push(entry.text);
  });
  await connection.send('session.subscribe', { events: ['log.entryAdded'] });
  return {
    engine: 'Firefox', version: version.replace(/^Mozilla Firefox /, ''), input: 'touch', log, warnings, errors,
    /// One click of the X server's own mouse at `[x, y]` on the screen, which Firefox takes as a person's: it gives
    /// the window the focus that a phone's browser always has, and without which it refuses the full screen.
    clickOnScreen: ([left, top]) =>
      execFileSync('xdotool', ['mousemove', `${Math.round(left)}`, `${Math.round(top)}`, 'click', '1'],
        { env: { ...process.env, DISPLAY: x.display, XAUTHORITY: join(home, 'xauthority') } }),
    goto: (url) => connection.send('browsingContext.navigate', { context, url, wait: 'complete' }),
    reload: () => connection.send('browsingContext.reload', { context, wait: 'complete' }),
    preload: (fn) => connection.send('script.addPreloadScript', { functionDeclaration: `${fn}`, contexts: [context] }),
    evaluate: async (fn, ...args) => {
      const reply = await connection.send('script.callFunction', {
        functionDeclaration: wrapped(fn), arguments: [{ type: 'string', value: JSON.stringify(args) }],
        target: { context }, awaitPromise: true, userActivation: false, resultOwnership: 'none',
      });
      if (reply.type === 'exception') throw new Error(`in the page: ${reply.exceptionDetails.text}`);
      return JSON.parse(reply.result.value);
    },
    tap: ([x, y]) => connection.send('input.performActions', {
      context,
      actions: [{
        type: 'pointer', id: 'finger', parameters: { pointerType: 'touch' },
        actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
          { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 60 }, { type: 'pointerUp', button: 0 }],
      }],
    }),
    type: (text) => connection.send('input.performActions', { context, actions: [keys(text)] }),
    screenshot: async (path) => {
      const { data } = await connection.send('browsingContext.captureScreenshot', { context });
      writeFileSync(path, Buffer.from(data, 'base64'));
    },
    close: async () => {
      await connection.send('session.end').catch(() => {});
      connection.close();
      await remove();
    },
  };
}

// WebKit ---------------------------------------------------------------------------------------------------------

/// A client of W3C WebDriver over HTTP, for one session.
function webDriver(base) {
  return async (method, path, body) => {
    const response = await fetch(`${base}${path}`, {
      method, headers: { 'Content-Type': 'application/json' }, body: body && JSON.stringify(body),
      signal: AbortSignal.timeout(120000),
    });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`${method} ${path}: ${value.error}: ${value.message}`);
    return value;
  };
}

/// The small browser that comes with WebKitGTK's library, whose folder is named by the library's API version.
function miniBrowser() {
  const libraries = '/usr/lib/x86_64-linux-gnu';
  const folder = readdirSync(libraries).find((name) => /^webkit2?gtk-[\d.]+$/.test(name));
  return process.env.PELKA_WEBKIT_BROWSER ?? join(libraries, folder, 'MiniBrowser');
}

/// ALSA's configuration for WebKit's home folder: its sound goes to a null device, so that a machine with no sound
/// card still runs an audio context.
const nullSound = 'pcm.!default { type null }\n';

/// Keeps the page's console and its uncaught errors for `drain()`. WebKit's driver reports neither, and its browser
/// writes the console out only for windows that no driver controls; so this watches from the end of each load,
/// and what the page says before its load event is not seen.
const watchConsole = () => {
  if (window.said) return;
  window.said = [];
  for (const level of ['log', 'info', 'warn', 'error']) {
    const write = console[level];
    console[level] = (...parts) => {
      window.said.push([level, parts.map(String).join(' ')]);
      write.apply(console, parts);
    };
  }
  window.addEventListener('error', (event) => window.said.push(['error', event.message]));
  window.addEventListener('unhandledrejection', (event) => window.said.push(['error', String(event.reason)]));
};

/// WebKitGTK's browser under an X server of its own, driven over WebDriver. Its driver has no touch input, so a
/// tap is a click of the mouse, which gives the page its activation as it goes down.
export async function webkit({ viewport, trusted }) {
  const folder = mkdtempSync(join(tmpdir(), 'pelka-webkit-'));
  const x = await xServer(folder);
  writeFileSync(join(folder, '.asoundrc'), nullSound);
  const port = await freePort();
  const env = { ...process.env, DISPLAY: x.display, XAUTHORITY: join(folder, 'xauthority'), HOME: folder,
    GDK_BACKEND: 'x11' };
  const driver = spawn(webkitDriverPath, [`--port=${port}`], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let said = '';
  readLines(driver.stderr, (line) => { said += `${line}\n`; });
  const stop = async () => {
    await end(driver);
    await x.stop();
    rmSync(folder, { recursive: true, force: true });
  };
  let call;
  try {
    const base = `http://127.0.0.1:${port}`;
    await waitFor(() => fetch(`${base}/status`).then((response) => response.ok, () => false), 'WebKit\'s driver', 10000);
    const { sessionId } = await webDriver(base)('POST', '/session', { capabilities: { alwaysMatch: {
      acceptInsecureCerts: !trusted,
      'webkitgtk:browserOptions': {
        binary: miniBrowser(), args: ['--automation'],
        // The browser's own way to trust a server's certificate.
        certificates: trusted ? [{ host: '127.0.0.1', certificateFile: trusted }] : [],
      },
    } } });
    call = webDriver(`${base}/session/${sessionId}`);
    // The window's rectangle holds its bars too: make the page itself the size asked for.
    await call('POST', '/window/rect', viewport);
    const [width, height] = JSON.parse(await call('POST', '/execute/sync', {
      script: 'return JSON.stringify([innerWidth, innerHeight])', args: [] }));
    await call('POST', '/window/rect', { width: 2 * viewport.width - width, height: 2 * viewport.height - height });
  } catch (error) {
    await stop();
    throw new Error(`${error.message}\n${said}`);
  }
  const version = execFileSync('dpkg-query', ['-W', '-f', '${Version}', 'webkit2gtk-driver']).toString().replace(/-.*/, '');
  const log = [], warnings = [], errors = [];
  const evaluate = async (fn, ...args) => {
    const reply = JSON.parse(await call('POST', '/execute/async', {
      script: `(${wrapped(fn)})(arguments[0]).then((json) => arguments[1](JSON.stringify({ json })), ` +
        '(error) => arguments[1](JSON.stringify({ thrown: String(error) })))',
      args: [JSON.stringify(args)],
    }));
    if ('thrown' in reply) throw new Error(`in the page: ${reply.thrown}`);
    return JSON.parse(reply.json);
  };
  const preloaded = [watchConsole];
  const loaded = async () => {
    for (const fn of preloaded) await evaluate(fn);
  };
  return {
    engine: 'WebKitGTK', version, input: 'mouse', log, warnings, errors, evaluate,
    // WebDriver runs nothing before a page's own scripts: this runs at the end of each load.
    preload: (fn) => preloaded.push(fn),
    goto: async (url) => {
      await call('POST', '/url', { url });
      await loaded();
    },
    reload: async () => {
      await call('POST', '/refresh', {});
      await loaded();
    },
    drain: async () => {
      for (const [level, text] of await evaluate(() => window.said?.splice(0) ?? []))
        ({ error: errors, warn: warnings }[level] ?? log).push(text);
    },
    tap: ([x, y]) => call('POST', '/actions', { actions: [{
      type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
      actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
        { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 60 }, { type: 'pointerUp', button: 0 }],
    }] }),
    type: (text) => call('POST', '/actions', { actions: [keys(text)] }),
    screenshot: async (path) => writeFileSync(path, Buffer.from(await call('GET', '/screenshot'), 'base64')),
    close: async () => {
      await call('DELETE', '').catch(() => {});
      await stop();
    },
  };
}
