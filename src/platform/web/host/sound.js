// Music and effects through Web Audio. A small program of the site's own decodes its Ogg Vorbis in a worker, so
// that the sound needs no codec of the browser's and no frame of the page waits for it: the music comes a slice
// at a time and goes out back to back on the audio clock, and each effect comes whole and is kept. A browser lets
// sound start only within an input that gives the page user activation, so until then the music that was asked
// for waits, and effects are skipped.
//
// The same module is the worker: started as one, it serves the page's requests.

import { makeWasi } from './wasi.js';

// The decoder, fetched once sound has started, so that the title never waits for it.
const decoderFile = 'pelka-sound.wasm';
// Each effect has a few voices of its own, so a frequent one cannot crowd out a rare one.
const voicesPerEffect = 4;
// Starts of one effect that lie closer than this are heard as a single, louder one.
const restartSeconds = 0.03;
// The rate that the game's sounds are rendered at. A context at the same rate joins the music's slices with no
// resampling at their seams.
const soundRate = 44100;
// Sample frames of music in a slice: 186 ms at the rate above, so that the page handles a few a second.
const sliceFrames = 8192;
// Seconds of music kept scheduled, or asked for, ahead of the audio clock: more than the longest gap between
// two turns of the page's timer, which a busy phone or a browser drawing in software can hold back for well
// over a second while a scene is set up. A turn asks for two slices at most, so that the slices of a tune that
// is starting do not all come within one frame; only a tune that plays with less than the least in hand asks
// for all that it lacks of that.
const musicLead = 3, musicLeast = 1.5, slicesATurn = 2;
// Seconds from the slice that completes a tune's least lead to its start, and the least that is left before the
// next slice is due.
const musicDelay = 0.1, musicMargin = 0.01;
// Milliseconds between two turns of the page's timer, which keeps the music's slices coming.
const turnInterval = 100;

const quiet = () => {};

/// Time spent on timed work: milliseconds in all, and the longest piece.
class Stopwatch {
  milliseconds = 0;
  longest = 0;

  /// Runs `work` and counts its time.
  time(work) {
    const began = performance.now();
    try {
      return work();
    } finally {
      const spent = performance.now() - began;
      this.milliseconds += spent;
      this.longest = Math.max(this.longest, spent);
    }
  }
}

export class Sound {
  /// `fetchBytes(url)` brings a file of the site as an ArrayBuffer; effects' files end in `effectExtension`.
  constructor(fetchBytes, effectExtension = '.ogg') {
    this.fetchBytes = fetchBytes;
    this.effectExtension = effectExtension;
    this.context = null;
    this.worker = null;
    this.nextClip = 0;
    this.waiting = new Map();  // clip id → the { resolve, reject } of its opening
    this.clips = new Map();  // url → Promise of an AudioBuffer
    this.effects = new Map();  // clip → { voices, lastStart }
    this.music = { clip: '', stream: null, volume: 1 };
    this.suspended = false;
    // What the decoding costs the page's own thread, for the benchmark.
    this.pageTime = new Stopwatch();
    this.memoryReplies = [];
    // A page that is going away has the browser cut off what it was fetching, which is no fault of the sound's.
    this.leaving = false;
    addEventListener('pagehide', () => { this.leaving = true; });
    addEventListener('pageshow', () => { this.leaving = false; });
  }

  /// Says that a clip cannot be played, unless it was only cut off by the page going away.
  cannotPlay(url, error) {
    if (!this.leaving) console.error(`cannot play ${url}: ${error.message}`);
  }

  /// Called on every input that may give the page user activation: makes the context at the first that gives it,
  /// and at any later one resumes it where the browser holds it back, unless the game is standing still. Browsers
  /// differ in which of a touch's events give activation, so the page calls this from all of them; one that
  /// gives none would only make a context that the browser holds back, and warns of.
  wake() {
    if (navigator.userActivation?.isActive === false) return;
    if (!this.context) this.start();
    const state = this.context.state;
    if (!this.suspended && (state === 'suspended' || state === 'interrupted')) this.context.resume().catch(quiet);
  }

  start() {
    try {
      this.context = new AudioContext({ sampleRate: soundRate });
    } catch {
      this.context = new AudioContext();  // Browsers that take no rate resample each slice.
    }
    // A limiter: the mix ducks for a moment wherever it would clip.
    this.output = new DynamicsCompressorNode(this.context, { threshold: -1, knee: 0, ratio: 20, attack: 0.001, release: 0.16 });
    this.output.connect(this.context.destination);
    this.musicGain = new GainNode(this.context, { gain: this.music.volume });
    this.musicGain.connect(this.output);
    if (this.suspended) this.context.suspend().catch(quiet);

    this.worker = new Worker(new URL(import.meta.url), { type: 'module' });
    this.worker.onmessage = ({ data }) => this.pageTime.time(() => this.receive(data));
    this.worker.onerror = (event) => console.error(`the sound's decoder failed: ${event.message}`);
    this.fetchBytes(decoderFile).then(
      (decoder) => this.worker.postMessage({ type: 'decoder', decoder }, [decoder]),
      (error) => console.error(`the sound cannot be decoded: ${error.message}`));
    if (this.music.clip) this.playMusic(this.music.clip);
    const keepUp = () => this.pageTime.time(() => this.keepMusicGoing());
    setInterval(keepUp, turnInterval);
  }

  /// Fetches a clip's file and opens it in the decoder: whole, a Promise of an AudioBuffer; else of
  /// { id, channels, rate } for its slices.
  async open(url, whole) {
    const file = await this.fetchBytes(url);
    const id = this.nextClip++;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject });
      this.worker.postMessage({ type: 'open', id, file, whole }, [file]);
    });
  }

  receive(message) {
    if (message.type === 'slice') return this.scheduleSlice(message);
    if (message.type === 'memory') return this.memoryReplies.shift()?.(message);
    const { resolve, reject } = this.waiting.get(message.id);
    this.waiting.delete(message.id);
    if (message.type === 'failed') return reject(new Error(message.reason));
    if (message.type === 'opened') return resolve(message);
    const { planes, rate } = message;
    if (planes[0].length === 0) return reject(new Error('it has no sound'));
    const buffer = new AudioBuffer({ numberOfChannels: planes.length, length: planes[0].length, sampleRate: rate });
    planes.forEach((plane, channel) => buffer.copyToChannel(plane, channel));
    resolve(buffer);
  }

  /// Asks for the tune's next slices while less than the lead is scheduled or on its way.
  keepMusicGoing() {
    const stream = this.music.stream;
    if (!stream?.rate) return;
    const now = this.context.currentTime;
    let ahead = (stream.at ?? now) - now + (stream.asked + stream.heldFrames) / stream.rate;
    const urgent = stream.at !== null;
    for (let asked = 0; ahead < musicLead && ((urgent && ahead < musicLeast) || asked < slicesATurn); ++asked) {
      this.worker.postMessage({ type: 'slice', id: stream.id });
      stream.asked += sliceFrames;
      ahead += sliceFrames / stream.rate;
    }
  }

  scheduleSlice({ id, planes, frames }) {
    const stream = this.music.stream;
    if (stream?.id !== id) return;
    stream.asked -= sliceFrames;
    if (frames === 0) {
      console.error(`cannot play ${stream.url}: it has no sound`);
      return this.stopMusic();
    }
    // Whole slices' buffers and planes go round again, so that a tune makes no garbage as it plays.
    const buffer = (frames === sliceFrames && stream.spare.pop()) ||
      new AudioBuffer({ numberOfChannels: planes.length, length: frames, sampleRate: stream.rate });
    planes.forEach((plane, channel) => buffer.copyToChannel(plane.subarray(0, frames), channel));
    this.worker.postMessage({ type: 'spare', planes }, planes.map((plane) => plane.buffer));
    const now = this.context.currentTime;
    // Where the page fell behind the clock, the tune gathers a new start.
    if (stream.at !== null && stream.at < now + musicMargin) stream.at = null;
    if (stream.at !== null) return this.startSlice(stream, buffer);
    // A tune starts once it has the least lead in hand, so that the slices after it have time to come on a
    // page that draws slowly.
    stream.held.push(buffer);
    stream.heldFrames += frames;
    if (stream.heldFrames < musicLeast * stream.rate && frames === sliceFrames) return;
    stream.at = Math.ceil((now + musicDelay) * this.context.sampleRate) / this.context.sampleRate;
    for (const held of stream.held.splice(0)) this.startSlice(stream, held);
    stream.heldFrames = 0;
  }

  startSlice(stream, buffer) {
    const source = new AudioBufferSourceNode(this.context, { buffer });
    source.connect(this.musicGain);
    const sliceEnded = () => {
      stream.sources.delete(source);
      if (buffer.length === sliceFrames) stream.spare.push(buffer);
    };
    source.onended = sliceEnded;
    source.start(stream.at);
    stream.sources.add(source);
    stream.at += buffer.length / stream.rate;
  }

  stopMusic() {
    const { stream } = this.music;
    this.music.stream = null;
    if (!stream) return;
    for (const source of stream.sources) source.stop();
    if (stream.rate) this.worker.postMessage({ type: 'close', id: stream.id });
  }

  playMusic(clip) {
    this.stopMusic();
    this.music.clip = clip;
    if (!clip || !this.context) return;
    const url = `assets/${clip}.ogg`;
    const stream = { url, id: -1, rate: 0, at: null, asked: 0, held: [], heldFrames: 0, sources: new Set(), spare: [] };
    this.music.stream = stream;
    this.open(url, false).then(({ id, rate }) => {
      if (this.music.stream !== stream) return this.worker.postMessage({ type: 'close', id });
      Object.assign(stream, { id, rate });
      this.keepMusicGoing();
    }, (error) => this.cannotPlay(url, error));
  }

  setMusicVolume(volume) {
    this.music.volume = volume;
    if (this.musicGain) this.musicGain.gain.value = volume;
  }

  /// An effect, decoded whole: a Promise of an AudioBuffer, or of null where it cannot be played.
  effect(url) {
    if (!this.clips.has(url))
      this.clips.set(url, this.open(url, true).catch((error) => {
        this.cannotPlay(url, error);
        // Asked for again next time, should the page come back from the browser's history.
        if (this.leaving) this.clips.delete(url);
        return null;
      }));
    return this.clips.get(url);
  }

  playEffect(clip, volume) {
    // A context that the browser still holds back would play every effect asked for so far at once.
    if (!this.context || this.suspended || this.context.state !== 'running') return;
    const asked = this.context.currentTime;
    this.effect(`assets/${clip}${this.effectExtension}`).then((buffer) => {
      const now = this.context.currentTime;
      // An effect that arrives late belongs to a moment that has passed.
      if (!buffer || this.suspended || now - asked > 0.25) return;
      const effect = this.effects.get(clip) ?? { voices: [], lastStart: -Infinity };
      this.effects.set(clip, effect);
      if (now - effect.lastStart < restartSeconds) return;
      if (effect.voices.length >= voicesPerEffect) effect.voices.shift().stop();
      const gain = new GainNode(this.context, { gain: volume });
      const source = new AudioBufferSourceNode(this.context, { buffer });
      source.connect(gain).connect(this.output);
      source.onended = () => {
        const at = effect.voices.indexOf(source);
        if (at >= 0) effect.voices.splice(at, 1);
      };
      source.start();
      effect.voices.push(source);
      effect.lastStart = now;
    });
  }

  setSuspended(suspended) {
    this.suspended = suspended;
    if (!this.context) return;
    if (suspended) this.context.suspend().catch(quiet);
    else this.context.resume().catch(quiet);
  }

  /// What the sound holds and what the decoder has spent, for the benchmark: the decoder's memory and its open
  /// clips' share of it, the slices' planes that it keeps for reuse, its milliseconds of work and its longest
  /// task, and the decoded sound on the page, in the effects and the music's slices.
  async figures() {
    const worker = this.worker ? await new Promise((resolve) => {
      this.memoryReplies.push(resolve);
      this.worker.postMessage({ type: 'memory' });
    }) : {};
    let bufferBytes = 0;
    const { sources = [], spare = [] } = this.music.stream ?? {};
    const buffers = [...await Promise.all(this.clips.values()), ...[...sources].map((source) => source.buffer), ...spare];
    for (const buffer of buffers) if (buffer) bufferBytes += buffer.length * buffer.numberOfChannels * 4;
    return { ...worker, bufferBytes };
  }
}

/// The decoder's side, in a worker of its own.
function serveThePage() {
  let ready;
  const decoder = new Promise((resolve) => { ready = resolve; });
  const clips = new Map();  // the page's id → { clip, channels } in the decoder
  const spare = [];  // planes of slices that the page has done with
  const work = new Stopwatch();

  /// The last slice of a clip, `frames` long, copied out of the decoder's memory: into planes of the page's
  /// that came back, where `reuse` allows.
  const sliceOf = (program, { clip, channels }, frames, reuse = false) => {
    const at = program.pelka_clip_slice(clip);
    const planes = (reuse && spare.length > 0 && spare.at(-1).length === channels && spare.pop()) ||
      Array.from({ length: channels }, () => new Float32Array(reuse ? sliceFrames : frames));
    planes.forEach((plane, channel) =>
      plane.set(new Float32Array(program.memory.buffer, at + channel * sliceFrames * 4, frames)));
    return planes;
  };
  const send = (message, planes = []) => self.postMessage(message, planes.map((plane) => plane.buffer));

  const handle = (program, message) => {
    const { type, id } = message;
    if (type === 'memory')
      return send({
        type, decoderBytes: program.memory.buffer.byteLength, clipBytes: program.pelka_clip_memory(),
        spareBytes: spare.reduce((sum, planes) => sum + planes.length * sliceFrames * 4, 0),
        workMilliseconds: work.milliseconds, longestTask: work.longest,
      });
    if (type === 'close') {
      if (clips.has(id)) program.pelka_clip_close(clips.get(id).clip);
      return clips.delete(id);
    }
    if (type === 'spare') return spare.length < musicLead * soundRate / sliceFrames && spare.push(message.planes);
    if (type === 'slice') {
      const opened = clips.get(id);
      if (!opened) return;
      const frames = program.pelka_clip_decode(opened.clip, 1);
      const planes = sliceOf(program, opened, frames, true);
      return send({ type, id, planes, frames }, planes);
    }
    // Opening: the room may grow the memory, and so replace its buffer.
    const room = program.pelka_clip_room(message.file.byteLength);
    new Uint8Array(program.memory.buffer, room, message.file.byteLength).set(new Uint8Array(message.file));
    const clip = program.pelka_clip_open(sliceFrames);
    if (clip < 0) return send({ type: 'failed', id, reason: 'it is not Ogg Vorbis' });
    const opened = { clip, channels: program.pelka_clip_channels(clip) }, rate = program.pelka_clip_rate(clip);
    if (!message.whole) {
      clips.set(id, opened);
      return send({ type: 'opened', id, channels: opened.channels, rate });
    }
    const slices = [];
    for (let frames; (frames = program.pelka_clip_decode(clip, 0)) > 0;) slices.push(sliceOf(program, opened, frames));
    program.pelka_clip_close(clip);
    const length = slices.reduce((sum, planes) => sum + planes[0].length, 0);
    const planes = Array.from({ length: opened.channels }, (_, channel) => {
      const plane = new Float32Array(length);
      let at = 0;
      for (const slice of slices) {
        plane.set(slice[channel], at);
        at += slice[channel].length;
      }
      return plane;
    });
    send({ type: 'whole', id, rate, planes }, planes);
  };

  self.onmessage = ({ data }) => {
    if (data.type === 'decoder') {
      const wasi = makeWasi('/', new Map(), (fd, line) => console.error(line));
      ready(WebAssembly.instantiate(data.decoder, { wasi_snapshot_preview1: wasi.imports }).then(({ instance }) => {
        wasi.setMemory(instance.exports.memory);
        instance.exports._initialize();
        return instance.exports;
      }));
      return;
    }
    decoder.then((program) => work.time(() => handle(program, data))).catch((error) => {
      if (data.type === 'open') send({ type: 'failed', id: data.id, reason: error.message });
      else console.error(`the sound's decoder failed: ${error.message}`);
    });
  };
}

if (typeof WorkerGlobalScope !== 'undefined' && self instanceof WorkerGlobalScope) serveThePage();
