// Music and effects through Web Audio. Browsers let sound start only after the player's first touch or click,
// so until then the music that was asked for waits, and effects are skipped.

// Each effect has a few voices of its own, so a frequent one cannot crowd out a rare one.
const voicesPerEffect = 4;
// Starts of one effect that lie closer than this are heard as a single, louder one.
const restartSeconds = 0.03;

export class Sound {
  /// `fetchBytes(url)` brings a file of the site as an ArrayBuffer; effects' files end in `effectExtension`.
  constructor(fetchBytes, effectExtension = '.wav') {
    this.fetchBytes = fetchBytes;
    this.effectExtension = effectExtension;
    this.context = null;
    this.clips = new Map();  // url → Promise of an AudioBuffer
    this.effects = new Map();  // clip → { voices, lastStart }
    this.music = { clip: '', source: null, volume: 1 };
    this.suspended = false;
  }

  /// Called on the first touch, click or key.
  start() {
    if (this.context) return;
    this.context = new AudioContext();
    // A limiter: the mix ducks for a moment wherever it would clip.
    this.output = new DynamicsCompressorNode(this.context, { threshold: -1, knee: 0, ratio: 20, attack: 0.001, release: 0.16 });
    this.output.connect(this.context.destination);
    this.musicGain = new GainNode(this.context, { gain: this.music.volume });
    this.musicGain.connect(this.output);
    if (this.suspended) this.context.suspend();
    if (this.music.clip) this.playMusic(this.music.clip);
  }

  clip(url) {
    if (!this.clips.has(url))
      this.clips.set(url, this.fetchBytes(url).then((bytes) => this.context.decodeAudioData(bytes)).catch((error) => {
        console.error(`cannot play ${url}: ${error.message}`);
        return null;
      }));
    return this.clips.get(url);
  }

  playMusic(clip) {
    this.music.source?.stop();
    this.music.source = null;
    this.music.clip = clip;
    if (!clip || !this.context) return;
    this.clip(`assets/${clip}.ogg`).then((buffer) => {
      if (!buffer || this.music.clip !== clip || this.music.source) return;
      const source = new AudioBufferSourceNode(this.context, { buffer, loop: true });
      source.connect(this.musicGain);
      source.start();
      this.music.source = source;
    });
  }

  setMusicVolume(volume) {
    this.music.volume = volume;
    if (this.musicGain) this.musicGain.gain.value = volume;
  }

  playEffect(clip, volume) {
    if (!this.context || this.suspended) return;
    const asked = this.context.currentTime;
    this.clip(`assets/${clip}${this.effectExtension}`).then((buffer) => {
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
    if (suspended) this.context.suspend();
    else this.context.resume();
  }
}
