// The page's side of the game: fetches and checks the site's files, then hands the program the screen, input,
// sound, storage and network. The game's side of each call is described in platform/web/host.h.

import { Drawing } from './drawing.js';
import { Sound } from './sound.js';
import { followThePhone } from './phone.js';
import { openStore } from './store.js';
import { makeWasi } from './wasi.js';
import { Key, PointerPhase, Typing, Waiting } from './shared_numbers.js';

const requestTimeout = 5000;
const slowFrame = 40;  // Milliseconds since the last animation frame, beyond which a timer steps the game.
const longestReply = 1 << 20;
const encoder = new TextEncoder(), decoder = new TextDecoder();

const canvas = document.getElementById('game');
const field = document.getElementById('field');

function say(japanese, english) {
  const box = document.getElementById('message');
  box.querySelector('.ja').textContent = japanese;
  box.querySelector('.en').textContent = english;
  box.hidden = !japanese;
}

class BrokenSite extends Error {}

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

/// The name of the cache where the service worker keeps this version of the site, once it has begun to; the
/// page takes a file from there rather than ask the server again.
let kept = null;

/// A file of the site as the browser answers for it, with its listing in the manifest; `cache` is the fetch's
/// cache mode, and `priority` its priority among the page's and the worker's fetches.
async function fetchListed(manifest, name, cache = 'default', priority = 'auto') {
  const listed = manifest.files[name];
  if (!listed) throw new BrokenSite(`${name} is not in the manifest`);
  let response;
  try {
    response = (kept && (await caches.match(name, { cacheName: kept }).catch(() => undefined))) ??
      await fetch(name, { cache, priority });
  } catch (error) {
    throw new BrokenSite(`${name}: ${error.message}`);
  }
  if (!response.ok) throw new BrokenSite(`${name}: status ${response.status}`);
  return { listed, response };
}

/// Throws unless the bytes are the file that the manifest lists.
async function expectListed(name, listed, bytes) {
  if (bytes.byteLength !== listed.size || (await sha256(bytes)) !== listed.sha256)
    throw new BrokenSite(`${name} is not the file that the manifest lists`);
}

/// Fetches a file of the site and checks it against the manifest; `cache` and `priority` are the fetch's.
async function fetchChecked(manifest, name, cache = 'default', priority = 'auto') {
  const { listed, response } = await fetchListed(manifest, name, cache, priority);
  const bytes = new Uint8Array(await response.arrayBuffer());
  await expectListed(name, listed, bytes);
  return bytes;
}

/// Compiles the program while it comes, and gives it once it is whole and the file that the manifest lists.
/// `halfHere` is called once half of it has come, or it has failed.
async function compileChecked(manifest, name, halfHere) {
  try {
    if (!WebAssembly.compileStreaming) return await WebAssembly.compile(await fetchChecked(manifest, name));
    const { listed, response } = await fetchListed(manifest, name);
    const compiling = WebAssembly.compileStreaming(response.clone());
    compiling.catch(() => {});
    const reader = response.body.getReader(), chunks = [];
    for (let length = 0; ;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      length += value.length;
      if (length >= listed.size / 2) halfHere();
    }
    await expectListed(name, listed, await new Blob(chunks).arrayBuffer());
    return await compiling;
  } finally {
    halfHere();
  }
}

/// Gives `packed(file)`, a promise of the bytes of a file that lies in one of the site's packs, as a Blob, or
/// null for a file that lies alone; and `ahead(name)`, which fetches a pack before the game asks for it, and
/// keeps it until then. The game asks for all the strips of a page at once, and they share one fetch of their
/// pack, which goes before anything else; `asked(name)` is told of it. The title's packs are kept for the next
/// time that it draws them.
function packedFiles(manifest, asked) {
  const places = new Map(), packs = new Map(), early = new Map();
  const fetchPack = (name, priority) =>
    fetchChecked(manifest, name, 'default', priority).then((bytes) => new Blob([bytes]));
  const pack = (name) => {
    if (!packs.has(name)) {
      const fetched = early.get(name) ?? fetchPack(name, 'high');
      early.delete(name);
      packs.set(name, fetched);
      if (manifest.files[name].when !== 'title') fetched.finally(() => packs.delete(name)).catch(() => {});
      asked(name);
    }
    return packs.get(name);
  };
  const ahead = (name) => {
    if (!packs.has(name) && !early.has(name)) {
      const fetched = fetchPack(name, 'auto');
      early.set(name, fetched);
      // One that failed is fetched again when the game asks for it.
      fetched.catch(() => early.get(name) === fetched && early.delete(name));
    }
    return packs.get(name) ?? early.get(name);
  };
  for (const [name, listed] of Object.entries(manifest.files))
    for (const [file, [offset, size]] of Object.entries(listed.holds ?? {})) places.set(file, [name, offset, size]);
  const packed = (file) => {
    const place = places.get(file);
    if (!place) return null;
    const [name, offset, size] = place;
    return pack(name).then((blob) => blob.slice(offset, offset + size));
  };
  return { packed, ahead };
}

/// The name under which the program reads a file of the site: the title's faces stand in for the whole ones.
const programPath = (name) => name.replace(/^assets\//, '').replace(/^fonts\/title\//, 'fonts/');

function brokenSite(error) {
  console.error(`the site is broken: ${error.message}`);
  say('ゲームの ファイルが そろっていないため、はじめられません。ページを 読みこみなおしてください。',
      'The game\'s files are incomplete or from different versions, so it cannot start. Please reload the page.');
}

async function main() {
  // The page's own check found an engine that cannot run the program, and has said so.
  if (document.documentElement.dataset.tooOld) return;
  // Asked for before anything else is set up: nothing can be fetched until it is here.
  const manifestFetch = fetch('manifest.json');
  manifestFetch.catch(() => {});
  // What waits for the title to be up, so as not to hold it up.
  const afterTitle = [];
  let memory = null, game = null;
  let decoded = null;  // the title's pictures, decoded ahead: {strip: promise of its picture}
  const drawing = new Drawing(canvas, () => memory, () => {
    performance.mark('pelka-first-frame');
    for (const then of afterTitle) then();
    for (const early of decoded?.values() ?? []) early.then((picture) => picture.close(), () => {});
    decoded?.clear();
  });
  if (!drawing.gl) {
    say('この ブラウザでは あそべません（WebGL2 が つかえません）。',
        'This browser cannot show the game: it has no WebGL2.');
    return;
  }

  let manifest;
  try {
    const response = await manifestFetch;
    if (!response.ok) throw new BrokenSite(`manifest.json: status ${response.status}`);
    manifest = await response.json();
  } catch (error) {
    return brokenSite(error);
  }
  let broken = false;
  const fail = (error) => {
    if (broken) return;
    broken = true;
    brokenSite(error);
  };

  // What the program reads as files: the art's catalog and the faces, cut down to the game's own texts where
  // the site has them so, for the title; the whole faces follow it.
  const files = new Map();
  const names = Object.keys(manifest.files);
  const faces = (folder) =>
    names.filter((name) => name.startsWith(folder) && !name.slice(folder.length).includes('/'));
  const titleFaces = faces('assets/fonts/title/'), wholeFaces = faces('assets/fonts/');
  // While the game waits for a page, or the next screens' pages are on the way, the worker's keeping stands
  // aside. Its pause lapses by itself should the page go, so it is said again while it lasts.
  let worker = null, gameWaits = false, aheadOnTheWay = 0, paused = false, pauseRenewal = 0, titleUp = false;
  const tellWorker = () => worker?.then((registration) => registration?.installing?.postMessage({ paused }));
  const standAside = () => {
    if (paused === (gameWaits || aheadOnTheWay > 0)) return;
    paused = !paused;
    clearInterval(pauseRenewal);
    tellWorker();
    if (paused) pauseRenewal = setInterval(tellWorker, 4000);
  };
  // The packs of the screens a step, two steps… after the title. Once the game asks for one of a step, the player
  // is on its screens, and the next step is fetched.
  const steps = [];
  for (const [name, listed] of Object.entries(manifest.files))
    if (listed.ahead) (steps[listed.ahead - 1] ??= []).push(name);
  let stepsFetched = 0;
  const { packed, ahead } = packedFiles(manifest, (name) => {
    const step = manifest.files[name].ahead;
    if (step && titleUp) fetchStep(step + 1);
  });
  async function fetchStep(step) {
    if (step <= stepsFetched || !steps[step - 1]) return;
    stepsFetched = step;
    ++aheadOnTheWay;
    standAside();
    await Promise.allSettled(steps[step - 1].map(ahead));
    --aheadOnTheWay;
    standAside();
  }
  const imageType = `image/${manifest.page_extension.slice(1)}`;
  const decode = (bytes) => createImageBitmap(new Blob([bytes], { type: imageType }),
    { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
  // The title's art is asked for once half of the program is here, so that the program comes first, and can
  // start and set its texts while the art takes the link. Its strips are decoded as soon as their pack is here;
  // each picture serves once, since the drawing lets go of it once it is in its texture, and what the first
  // frame has not taken is let go of then.
  decoded = new Map();
  let titleArtAsked = false;
  const fetchTitleArt = () => {
    if (titleArtAsked) return;
    titleArtAsked = true;
    for (const listed of Object.values(manifest.files))
      if (listed.when === 'title')
        for (const file of Object.keys(listed.holds ?? {})) {
          const early = packed(file).then(decode);
          early.catch(() => {});
          decoded.set(file, early);
        }
  };
  let program;
  try {
    // The page's own modules are checked too, since a module of another build would not understand this
    // program; the browser has just fetched them, so they come from its cache.
    const modules = names.filter((name) => name.endsWith('.js') && name !== 'sw.js');
    [program] = await Promise.all([
      compileChecked(manifest, canvas.dataset.program ?? 'pelka.wasm', fetchTitleArt),
      ...['assets/art/index.txt', ...(titleFaces.length > 0 ? titleFaces : wholeFaces)].map(async (name) =>
        files.set(programPath(name), await fetchChecked(manifest, name))),
      ...modules.map((name) => fetchChecked(manifest, name, 'force-cache')),
    ]);
  } catch (error) {
    return brokenSite(error);
  }
  // Once the title is up, what the next screens draw comes first; then the whole faces, and the worker's
  // keeping of the rest for the next start.
  afterTitle.push(async () => {
    titleUp = true;
    await fetchStep(1);
    if (canvas.dataset.offline !== 'no') {
      worker = keepForOffline(manifest);
      tellWorker();
    }
    if (titleFaces.length === 0) return;
    try {
      // Below the next screens' art, which the game will wait for, where the link shares them by priority.
      const whole = await Promise.all(wholeFaces.map(async (name) =>
        [name, await fetchChecked(manifest, name, 'default', 'low')]));
      for (const [name, bytes] of whole) files.set(programPath(name), bytes);
      game.pelka_faces_replaced();
    } catch (error) {
      if (!(error instanceof BrokenSite)) throw error;
      fail(error);
    }
  });

  const fetchBytes = (url) => fetchChecked(manifest, url).then((bytes) => bytes.buffer);
  const sound = new Sound(fetchBytes, manifest.sound_extension);
  drawing.pageExtension = manifest.page_extension;
  const fetchImage = async (url) => {
    const early = decoded.get(url);
    if (early) {
      decoded.delete(url);
      return early;
    }
    return decode(await (packed(url) ?? fetchChecked(manifest, url)));
  };

  const store = openStore((keeping) => game.pelka_store_keeping(keeping));
  const text = (pointer, length) => decoder.decode(new Uint8Array(memory.buffer, pointer, length));
  /// Hands bytes to the program through its inbox, and gives their length.
  const handOver = (bytes) => {
    const pointer = game.pelka_inbox(bytes.length);
    new Uint8Array(memory.buffer, pointer, bytes.length).set(bytes);
    return bytes.length;
  };

  const wasi = makeWasi('/assets', files, (fd, line) => {
    if (line.startsWith('error: ')) console.error(line.slice('error: '.length));
    else console.log(line);
  });

  const pelka = {
    local_time: () => {
      const now = Date.now();
      return now - new Date(now).getTimezoneOffset() * 60000;
    },
    origin: () => handOver(encoder.encode(location.origin)),
    load_page: (page, stem, length, width, height, stripHeight) => {
      const url = text(stem, length).replace(/^\//, '');
      drawing.loadPage(page, url, width, height, stripHeight, fetchImage).then(
        (done) => done && game.pelka_page_loaded(page, 1),
        (error) => {
          console.error(`missing asset ${url}: ${error.message}`);
          if (error instanceof BrokenSite) fail(error);
          game.pelka_page_loaded(page, 0);
        });
    },
    release_page: (page) => drawing.releasePage(page),
    waiting: (state) => {
      performance.mark({ [Waiting.Began]: 'pelka-waiting', [Waiting.SignShown]: 'pelka-loading-sign',
        [Waiting.Ended]: 'pelka-waited' }[state]);
      if (state === Waiting.SignShown) return;
      gameWaits = state === Waiting.Began;
      standAside();
    },
    upload_glyphs: (atlas, side, x, y, width, height) => drawing.uploadGlyphs(atlas, side, x, y, width, height),
    draw_frame: (...args) => drawing.drawFrame(...args),
    text_field: (active, x, y, width, height) => showField(active, x, y, width, height),
    play_music: (clip, length) => sound.playMusic(text(clip, length)),
    music_volume: (volume) => sound.setMusicVolume(volume),
    play_effect: (clip, length, volume) => sound.playEffect(text(clip, length), volume),
    suspend_audio: (suspended) => sound.setSuspended(suspended !== 0),
    store_read: (key, length) => {
      const value = store.read(text(key, length));
      return value === null ? -1 : handOver(encoder.encode(value));
    },
    store_write: (key, keyLength, value, valueLength) =>
      (store.write(text(key, keyLength), text(value, valueLength)) ? 1 : 0),
    http_send: (id, post, url, urlLength, body, bodyLength) => {
      // Read now: the program's copy of the address is gone by the time the request ends.
      const address = text(url, urlLength);
      request(address, post ? text(body, bodyLength) : null).then(
        (reply) => game.pelka_http_reply(id, 1, handOver(reply)),
        (error) => {
          console.warn(`request to ${address} failed: ${error.message}`);
          game.pelka_http_reply(id, 0, 0);
        });
    },
  };

  const instance = await WebAssembly.instantiate(program, { pelka, wasi_snapshot_preview1: wasi.imports });
  game = instance.exports;
  memory = game.memory;
  wasi.setMemory(memory);
  game._initialize();
  const build = (() => {
    const bytes = new Uint8Array(memory.buffer, game.pelka_build_id());
    return decoder.decode(bytes.subarray(0, bytes.indexOf(0)));
  })();
  if (build !== manifest.build) return brokenSite(new Error(`the program is build ${build}, the site ${manifest.build}`));

  game.pelka_start();
  // The benchmark page takes over from here; the game's own page has no listener.
  canvas.dispatchEvent(new CustomEvent('pelka-started', { detail: { game, drawing, sound } }));
  listen(game, drawing, sound, handOver);
  let lastFrame = performance.now();
  const frame = (time) => {
    if (broken) return;
    lastFrame = performance.now();
    if (!drawing.lost) game.pelka_frame(time);
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  // Where the browser draws in software, frames can come a fifth of a second apart; the game keeps its pace.
  setInterval(() => {
    const now = performance.now();
    if (!broken && !drawing.lost && now - lastFrame > slowFrame) game.pelka_catch_up(now);
  }, 1000 / 60);
}

/// Once the title is up, lets the service worker keep the site, so that the next start needs no network. Its
/// fetches would only slow the title down before that. Gives its registration, or null.
async function keepForOffline(manifest) {
  if (!('serviceWorker' in navigator)) return null;
  try {
    const registration = await navigator.serviceWorker.register('sw.js');
    if (self.caches) kept = `pelka-${manifest.version}`;
    return registration;
  } catch (error) {
    console.warn(`the game cannot be kept for playing offline: ${error.message}`);
    return null;
  }
}

/// Fetches with the ranking's rules: a time limit from the start, no redirects, no encoded body, at most a
/// megabyte. Gives the reply's bytes, or throws.
async function request(url, body) {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(new Error('timed out')), requestTimeout);
  try {
    const response = await fetch(url, {
      method: body === null ? 'GET' : 'POST',
      body,
      headers: body === null ? {} : { 'Content-Type': 'application/x-www-form-urlencoded' },
      cache: 'no-store',
      redirect: 'error',
      signal: abort.signal,
    });
    if (!response.ok) throw new Error(`status ${response.status}`);
    const encoding = response.headers.get('Content-Encoding');
    if (encoding && encoding !== 'identity') throw new Error(`the reply is encoded as ${encoding}`);
    const reader = response.body.getReader();
    const chunks = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      length += value.length;
      if (length > longestReply) {
        abort.abort(new Error('the reply is too long'));
        throw new Error('the reply is too long');
      }
      chunks.push(value);
    }
    const reply = new Uint8Array(length);
    let at = 0;
    for (const chunk of chunks) reply.set(chunk, (at += chunk.length) - chunk.length);
    return reply;
  } finally {
    clearTimeout(timer);
  }
}

let fieldShown = false, fieldAwaited = 0, fieldTouched = false;
function showField(active, x, y, width, height) {
  fieldShown = active !== 0;
  clearTimeout(fieldAwaited);
  if (!fieldShown) {
    fieldTouched = false;
    field.blur();
    field.hidden = true;
    return;
  }
  Object.assign(field.style, {
    left: `${canvas.offsetLeft + x}px`, top: `${canvas.offsetTop + y}px`,
    width: `${width}px`, height: `${height}px`, fontSize: `${Math.max(height * 0.6, 8)}px`,
  });
  field.hidden = false;
  field.value = '';
  if (document.activeElement === field) return;
  field.focus({ preventScroll: true });
  fieldTouched = false;
}

/// A phone opens its keyboard only for a box focused within a touch, and the game calls for the box a frame after
/// it has seen the touch; so a touch on a field focuses the box at once, when it comes down or else when it lifts.
function focusWithinTouch(game, event, [x, y]) {
  if (event.pointerType === 'mouse' || (fieldTouched && document.activeElement === field)) return;
  if (!game.pelka_field_at(x, y)) return;
  field.hidden = false;
  if (document.activeElement === field) field.blur();
  field.focus({ preventScroll: true });
  fieldTouched = true;
  clearTimeout(fieldAwaited);
  if (!fieldShown) fieldAwaited = setTimeout(() => fieldShown || showField(0), 1000);
}

function listen(game, drawing, sound, handOver) {
  const typing = (kind, text = '') => game.pelka_typing(kind, handOver(encoder.encode(text)));
  const place = (event) => {
    const box = canvas.getBoundingClientRect();
    return [event.clientX - box.left, event.clientY - box.top];
  };

  const resize = () => {
    const ratio = window.devicePixelRatio || 1;
    const width = canvas.clientWidth, height = canvas.clientHeight;
    canvas.width = Math.max(Math.round(width * ratio), 1);
    canvas.height = Math.max(Math.round(height * ratio), 1);
    game.pelka_resize(width, height, ratio);
  };
  new ResizeObserver(resize).observe(canvas);
  resize();

  const stage = document.getElementById('stage');
  const phases = { pointerdown: PointerPhase.Down, pointermove: PointerPhase.Move, pointerup: PointerPhase.Up,
    pointercancel: PointerPhase.Cancelled, lostpointercapture: PointerPhase.Cancelled };
  for (const [type, phase] of Object.entries(phases))
    stage.addEventListener(type, (event) => {
      if (type === 'pointerdown') {
        if (event.pointerType === 'mouse' && event.button !== 0) return;
        if (event.target !== field) event.preventDefault();
        stage.setPointerCapture(event.pointerId);
      }
      if (type === 'pointerdown' || type === 'pointerup') focusWithinTouch(game, event, place(event));
      if (type === 'pointerup' && event.pointerType === 'mouse' && event.button !== 0) return;
      game.pelka_pointer(event.pointerId, phase, ...place(event));
    });
  // Sound may start only within an input that gives the page user activation: a mouse gives it as its button
  // goes down, a touch as the finger lifts, and engines differ in which of a touch's events they count.
  for (const type of ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'click', 'keydown'])
    window.addEventListener(type, () => sound.wake(), { capture: true, passive: true });
  stage.addEventListener('wheel', (event) => {
    event.preventDefault();
    const perNotch = [100, 3, 1][event.deltaMode] ?? 100;
    game.pelka_wheel(...place(event), -event.deltaY / perNotch);
  }, { passive: false });
  for (const type of ['contextmenu', 'selectstart', 'dblclick', 'gesturestart'])
    document.addEventListener(type, (event) => event.preventDefault());

  const keys = { ArrowLeft: Key.Left, ArrowRight: Key.Right, ArrowDown: Key.Down };
  const key = (held) => (event) => {
    if (event.isComposing || event.keyCode === 229) return;
    if (event.key in keys) {
      event.preventDefault();
      if (!event.repeat || !held) game.pelka_key(keys[event.key], held ? 1 : 0);
    } else if (held && event.key === 'Backspace') {
      event.preventDefault();
      typing(Typing.Backspace);
    } else if (held && event.key === 'Enter' && !event.repeat) {
      event.preventDefault();
      typing(Typing.Enter);
    }
  };
  window.addEventListener('keydown', key(true));
  window.addEventListener('keyup', key(false));

  // The browser's own input method composes in the text box; the game's field shows the composition.
  field.addEventListener('compositionupdate', (event) => typing(Typing.Composition, event.data));
  field.addEventListener('compositionend', (event) => {
    typing(Typing.Text, event.data);
    field.value = '';
  });
  field.addEventListener('input', (event) => {
    if (event.isComposing || event.inputType === 'insertCompositionText') return;
    if (event.data) typing(Typing.Text, event.data);
    field.value = '';
  });
  field.addEventListener('blur', () => {
    if (fieldShown) setTimeout(() => fieldShown && field.focus({ preventScroll: true }));
  });

  followThePhone(game, stage, field);

  canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault();
    drawing.lost = true;
    say('画面を 作りなおしています…', 'The screen is being set up again…');
  });
  canvas.addEventListener('webglcontextrestored', () => {
    drawing.setUp();
    drawing.lost = false;
    say('', '');
    game.pelka_context_restored();
  });
}

main().catch((error) => {
  console.error(error);
  say('ゲームを はじめられませんでした。', `The game could not start: ${error.message}`);
});
