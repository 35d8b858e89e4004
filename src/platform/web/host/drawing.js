// Draws the game's frames with WebGL2: the vertices and the batch table come straight from the game's memory.

import { letterbox } from './shared_numbers.js';

const vertexShader = `#version 300 es
in vec2 position;
in vec4 color;
in vec2 source;
uniform vec2 size;
out vec4 tint;
out vec2 place;
void main() {
  tint = color;
  place = source;
  gl_Position = vec4(position.x / size.x * 2.0 - 1.0, 1.0 - position.y / size.y * 2.0, 0.0, 1.0);
}`;

const fragmentShader = `#version 300 es
precision highp float;
in vec4 tint;
in vec2 place;
uniform sampler2D page;
uniform int mode;  // 0 a picture's texels, 1 the glyphs' coverage, 2 the vertices' colour alone
out vec4 color;
void main() {
  vec4 texel = texture(page, place);
  color = mode == 2 ? tint : tint * (mode == 1 ? vec4(1.0, 1.0, 1.0, texel.r) : texel);
}`;

const vertexBytes = 20, quadBytes = 4 * vertexBytes, batchWords = 8;
const clearColour = letterbox.map((channel) => channel / 255);
const glyphPage = -1, plainPage = -2;
const uploadSlice = 8;  // milliseconds of uploads between two chances for the browser to draw a frame

export class Drawing {
  /// `memory()` gives the game's memory; `onFirstFrame` is called once the first frame is on the screen.
  constructor(canvas, memory, onFirstFrame) {
    this.canvas = canvas;
    this.memory = memory;
    this.onFirstFrame = onFirstFrame;
    this.gl = canvas.getContext('webgl2', { alpha: false, antialias: false, premultipliedAlpha: false });
    this.lost = false;
    this.pageExtension = '.png';  // of the strips' files, as the site's manifest gives it
    if (this.gl) this.setUp();
  }

  setUp() {
    const gl = this.gl;
    const compile = (type, text) => {
      const shader = gl.createShader(type);
      gl.shaderSource(shader, text);
      gl.compileShader(shader);
      if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS) && !gl.isContextLost())
        throw new Error(gl.getShaderInfoLog(shader));
      return shader;
    };
    const program = gl.createProgram();
    gl.attachShader(program, compile(gl.VERTEX_SHADER, vertexShader));
    gl.attachShader(program, compile(gl.FRAGMENT_SHADER, fragmentShader));
    gl.linkProgram(program);
    gl.useProgram(program);
    this.size = gl.getUniformLocation(program, 'size');
    this.mode = gl.getUniformLocation(program, 'mode');

    gl.bindVertexArray(gl.createVertexArray());
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    const attribute = (name, count, type, normalized, offset) => {
      const location = gl.getAttribLocation(program, name);
      gl.enableVertexAttribArray(location);
      gl.vertexAttribPointer(location, count, type, normalized, vertexBytes, offset);
    };
    attribute('position', 2, gl.FLOAT, false, 0);
    attribute('color', 4, gl.UNSIGNED_BYTE, true, 8);
    attribute('source', 2, gl.FLOAT, false, 12);
    gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, gl.createBuffer());
    this.indexedQuads = 0;

    // As the desktop blends: colour by the source's alpha, and alpha added over what is there.
    gl.enable(gl.BLEND);
    gl.blendFuncSeparate(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA, gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
    this.textures = new Map();
    this.generation = (this.generation ?? 0) + 1;
    this.uploads = Promise.resolve();
    this.uploadsSince = 0;
  }

  makeTexture(format, width, height) {
    const gl = this.gl;
    const texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.texStorage2D(gl.TEXTURE_2D, 1, format, width, height);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    return texture;
  }

  /// Fills a page's texture from its strips, which `fetchImage(url)` brings as bitmaps; true when all arrived.
  async loadPage(page, stem, width, height, stripHeight, fetchImage) {
    const gl = this.gl, generation = this.generation;
    const texture = this.makeTexture(gl.RGBA8, width, height);
    this.textures.set(page, { texture, ready: false });
    const strips = [];
    for (let top = 0, index = 0; top < height; top += stripHeight, ++index)
      strips.push(fetchImage(`${stem}.${index}${this.pageExtension}`).then((bitmap) => this.inTurn(() => {
        if (generation !== this.generation || this.textures.get(page)?.texture !== texture) return;
        if (bitmap.width !== width || bitmap.height !== Math.min(stripHeight, height - top))
          throw new Error(`${stem}.${index}${this.pageExtension} has the wrong size`);
        gl.bindTexture(gl.TEXTURE_2D, texture);
        gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, top, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
        bitmap.close();
      })));
    const current = () => generation === this.generation && this.textures.get(page)?.texture === texture;
    try {
      await Promise.all(strips);
    } catch (error) {
      // A page that was let go of, or that belonged to a lost context, is no longer anyone's concern.
      if (current()) throw error;
    }
    if (!current()) return null;
    this.textures.get(page).ready = true;
    return true;
  }

  /// Runs `upload` once the uploads before it are done, and gives what it gives. Strips that come at once, as a
  /// page's fetched ahead do, go into their textures a few milliseconds' worth at a time, between frames, so that
  /// the screen goes on drawing meanwhile; before the first frame there is nothing to draw, and they go at once.
  inTurn(upload) {
    const done = this.uploads.then(async () => {
      if (!this.onFirstFrame && performance.now() - this.uploadsSince > uploadSlice) {
        await new Promise((resolve) => setTimeout(resolve));
        this.uploadsSince = performance.now();
      }
      return upload();
    });
    this.uploads = done.catch(() => {});
    return done;
  }

  releasePage(page) {
    const entry = this.textures.get(page);
    if (!entry) return;
    this.gl.deleteTexture(entry.texture);
    this.textures.delete(page);
  }

  uploadGlyphs(atlas, side, x, y, width, height) {
    if (this.lost || width <= 0 || height <= 0) return;
    const gl = this.gl;
    if (!this.textures.has(glyphPage))
      this.textures.set(glyphPage, { texture: this.makeTexture(gl.R8, side, side), ready: true });
    gl.bindTexture(gl.TEXTURE_2D, this.textures.get(glyphPage).texture);
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
    gl.pixelStorei(gl.UNPACK_ROW_LENGTH, side);
    const first = atlas + y * side + x;
    const rows = new Uint8Array(this.memory().buffer, first, (height - 1) * side + width);
    gl.texSubImage2D(gl.TEXTURE_2D, 0, x, y, width, height, gl.RED, gl.UNSIGNED_BYTE, rows);
    gl.pixelStorei(gl.UNPACK_ROW_LENGTH, 0);
  }

  drawFrame(x, y, width, height, vertices, quads, batches, batchCount) {
    if (this.lost) return;
    const gl = this.gl, canvas = this.canvas;
    gl.disable(gl.SCISSOR_TEST);
    gl.viewport(0, 0, canvas.width, canvas.height);
    gl.clearColor(...clearColour, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    const bottom = canvas.height - y - height;
    gl.viewport(x, bottom, width, height);
    gl.uniform2f(this.size, width, height);

    this.indexQuads(quads);
    gl.bufferData(gl.ARRAY_BUFFER, new Uint8Array(this.memory().buffer, vertices, quads * quadBytes), gl.STREAM_DRAW);
    const table = new Int32Array(this.memory().buffer, batches, batchCount * batchWords);
    for (let i = 0; i < batchCount; ++i) {
      const [page, first, count, clipped, clipX, clipY, clipWidth, clipHeight] =
        table.subarray(i * batchWords, (i + 1) * batchWords);
      const entry = page === plainPage ? this.textures.get(glyphPage) : this.textures.get(page);
      if (!entry?.ready) continue;
      if (clipped) {
        gl.enable(gl.SCISSOR_TEST);
        gl.scissor(x + clipX, bottom + height - clipY - clipHeight, clipWidth, clipHeight);
      } else {
        gl.disable(gl.SCISSOR_TEST);
      }
      gl.bindTexture(gl.TEXTURE_2D, entry.texture);
      gl.uniform1i(this.mode, page === plainPage ? 2 : page === glyphPage ? 1 : 0);
      gl.drawElements(gl.TRIANGLES, count * 6, gl.UNSIGNED_INT, first * 6 * 4);
    }
    if (this.onFirstFrame) {
      this.onFirstFrame();
      this.onFirstFrame = null;
    }
  }

  /// Two triangles to a quad, for at least `quads` of them.
  indexQuads(quads) {
    if (quads <= this.indexedQuads) return;
    const count = Math.max(quads, this.indexedQuads * 2, 1024);
    const indices = new Uint32Array(count * 6);
    for (let q = 0; q < count; ++q) indices.set([0, 1, 2, 0, 2, 3].map((corner) => 4 * q + corner), 6 * q);
    this.gl.bufferData(this.gl.ELEMENT_ARRAY_BUFFER, indices, this.gl.STATIC_DRAW);
    this.indexedQuads = count;
  }
}
