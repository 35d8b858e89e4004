// Runs a WebAssembly command of the project under node's WASI, with V8, the engine of Chromium:
//   node tools/web/run_wasi.mjs PROGRAM.wasm ASSET_FOLDER [ARGUMENT...]
// The asset folder is seen by the program as /assets, and is its first argument. The page's functions, which a
// command never calls, do nothing.
import { readFile } from 'node:fs/promises';
import { WASI } from 'node:wasi';

const [program, assets, ...rest] = process.argv.slice(2);
const wasi = new WASI({ version: 'preview1', args: [program, '/assets', ...rest], preopens: { '/assets': assets } });
const module = await WebAssembly.compile(await readFile(program));
const page = Object.fromEntries(WebAssembly.Module.imports(module).filter((entry) => entry.module === 'pelka')
  .map((entry) => [entry.name, () => 0]));
const instance = await WebAssembly.instantiate(module, { ...wasi.getImportObject(), pelka: page });
process.exitCode = wasi.start(instance);
