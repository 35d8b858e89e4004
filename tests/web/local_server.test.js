// The ranking server that ./play starts beside the game or the site, when its port is taken: it says so, and
// ./play web says how to choose another before it builds anything.

import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { promisify } from 'node:util';

import { program, root } from './support.js';

test('says that the port is taken, and ./play web how to choose another', async () => {
  const taker = createServer();
  await new Promise((resolve) => taker.listen(0, '127.0.0.1', resolve));
  const { port } = taker.address();
  const home = mkdtempSync(join(tmpdir(), 'pelka-local-'));
  const run = (...command) => promisify(execFile)(command[0], command.slice(1), {
    cwd: root, timeout: 30000, env: { ...process.env, PELKA_PORT: `${port}`, XDG_DATA_HOME: home },
  }).then(({ stderr }) => ({ code: 0, stderr }), ({ code, stderr }) => ({ code, stderr }));
  try {
    const started = await run('bash', '-c', 'source tools/ranking/local_server.sh && '
      + `start_local_ranking "$0" 127.0.0.1:${port} && [[ -z $local_ranking_pid ]]`, join(program, '..'));
    assert.equal(started.code, 0, started.stderr);
    assert.match(started.stderr, new RegExp(`did not start: the port ${port} of 127\\.0\\.0\\.1 is in use\\.\\n$`));
    const played = await run('./play', 'web');
    assert.equal(played.code, 1);
    assert.match(played.stderr, new RegExp(`^The port ${port} is in use; .*PELKA_PORT=\\d+ \\./play web\\n$`));
  } finally {
    taker.close();
    rmSync(home, { recursive: true, force: true });
  }
});
