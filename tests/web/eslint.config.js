// The rules that catch faults in the host's and the tests' JavaScript; the style is clang-format's business
// elsewhere and the reader's here. Run from the project's root, as ./check does:
//   tests/web/node_modules/.bin/eslint -c tests/web/eslint.config.js src/platform/web/host bench/page tests/web tools
import globals from 'globals';

const faults = {
  'no-undef': 'error',
  'no-unused-vars': 'error',
  eqeqeq: 'error',
  // A function declaration is whole before any line of its module runs, so only a variable or class used
  // before its line can fail.
  'no-use-before-define': ['error', { functions: false }],
  'prefer-const': 'error',
};

// The scripts written into the pages: each block is linted in place, as a classic script or a module.
const pageScripts = {
  preprocess(text) {
    const blocks = [];
    for (const found of text.matchAll(/(<script\b(?![^>]*\bsrc=)[^>]*>)([^]*?)<\/script>/g)) {
      const before = text.slice(0, found.index + found[1].length);
      const lines = before.split('\n');
      // Spaces in place of what comes before on the tag's line keep the columns.
      const padding = '\n'.repeat(lines.length - 1) + ' '.repeat(lines.at(-1).length);
      const kind = /type="module"/.test(found[1]) ? 'module' : 'classic';
      blocks.push({ text: padding + found[2], filename: `${blocks.length}.${kind}.js` });
    }
    return blocks;
  },
  postprocess: (messages) => messages.flat(),
};

export default [
  { ignores: ['**/node_modules/', 'build/'] },
  { files: ['**/*.js', '**/*.mjs', '**/*.html/*.js'], languageOptions: { ecmaVersion: 2024, sourceType: 'module' }, rules: faults },
  { files: ['**/*.html'], processor: pageScripts },
  { files: ['**/*.html/*.js'], languageOptions: { globals: globals.browser } },
  // Written for engines too old for the game, so that they can say so: in the syntax of 2009, where a `catch`
  // must name what it caught, with the typed arrays that every engine with WebAssembly has.
  { files: ['**/*.html/*.classic.js'],
    languageOptions: { ecmaVersion: 5, sourceType: 'script', globals: { Uint8Array: 'readonly' } },
    rules: { 'no-unused-vars': ['error', { caughtErrors: 'none' }] } },
  { files: ['src/platform/web/host/*.js'], ignores: ['src/platform/web/host/sw.js'],
    languageOptions: { globals: globals.browser } },
  // The sound's module is its own decoding worker too.
  { files: ['src/platform/web/host/sound.js'], languageOptions: { globals: globals.worker } },
  { files: ['src/platform/web/host/sw.js'], languageOptions: { globals: globals.serviceworker } },
  { files: ['tools/**'], languageOptions: { globals: globals.node } },
  // The benchmarks that drive a browser hand it functions that run in the page, as the tests do.
  { files: ['tools/web/*.mjs'], languageOptions: { globals: { ...globals.node, ...globals.browser } } },
  // The tests run in node, and hand functions to the browser that run in the page.
  { files: ['tests/web/**'], languageOptions: { globals: { ...globals.node, ...globals.browser } } },
];
