// The front through 30 crashes: every ranking process behind nginx is killed with SIGKILL at a random moment
// while many players submit, and started again after a pause as front.sh restarts them. Every restart must
// start, nginx must pass lists and submissions on again within 1 s of the processes being back, and no
// acknowledged score may be missing at the end.

import assert from 'node:assert/strict';
import { execFile, execFileSync } from 'node:child_process';
import { chmodSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { Agent, request } from 'node:https';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { promisify } from 'node:util';

import { freePort, program, root } from './support.js';

const front = join(root, 'tools/ranking/front.sh');
const rounds = 30;
const writers = 16;
const idsEach = 6;  // all of them in the list of the first 100
let folder, base;
const agent = new Agent({ keepAlive: true, maxSockets: writers + 4, rejectUnauthorized: false });

/// One request: the status and the body as text, or the error's code for a status.
function fetchText(path, { method = 'GET', body } = {}) {
  return new Promise((resolve) => {
    const headers = body ? { 'Content-Type': 'application/x-www-form-urlencoded' } : {};
    const sent = request(new URL(path, base), { method, headers, agent }, (response) => {
      let text = '';
      response.setEncoding('utf8');
      response.on('data', (chunk) => { text += chunk; });
      response.on('end', () => resolve({ status: response.statusCode, text }));
      response.on('error', (error) => resolve({ status: error.code, text: '' }));
    });
    sent.setTimeout(5000, () => sent.destroy(new Error('timed out')));
    sent.on('error', (error) => resolve({ status: error.code ?? error.message, text: '' }));
    sent.end(body);
  });
}

const submit = (id, name, score) => fetchText('/vbln_data/util.php?1', {
  method: 'POST', body: `k0=${id}&k1=${name}&k2=${score}`,
});

/// The name and the id of a writer's id.
const player = (writer, k) => ({ name: `w${writer}i${k}`, id: `crash${String(writer * idsEach + k).padStart(3, '0')}` });

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'pelka-crash-'));
  chmodSync(folder, 0o711);  // for nginx's workers, which run as nobody under root
  execFileSync(join(root, 'tools/ranking/make_certificate.sh'), [folder], { stdio: 'ignore' });
  const port = await freePort();
  // One address sends it all, so its limits are lifted.
  execFileSync(front, ['start', join(folder, 'front'), '--listen', `127.0.0.1:${port}`, '--program', program,
    '--site', folder, '--db', join(folder, 'ranking.db'), '--cert', join(folder, 'cert.pem'),
    '--key', join(folder, 'key.pem'), '--workers', '2', '--ranking-rate', '100000'],
  { stdio: ['ignore', 'ignore', 'inherit'] });
  base = `https://127.0.0.1:${port}/`;
});
after(() => {
  agent.destroy();
  if (folder) execFileSync(front, ['stop', join(folder, 'front')], { stdio: 'inherit' });
  rmSync(folder, { recursive: true, force: true });
});

/// Kills every ranking process behind the front.
function killRankings() {
  const files = readdirSync(join(folder, 'front')).filter((name) => /^ranking-\d+\.pid$/.test(name));
  assert.equal(files.length, 2, `${files}`);
  for (const file of files) process.kill(Number(readFileSync(join(folder, 'front', file), 'utf8')), 'SIGKILL');
}

/// Starts the ranking processes again as front.sh does, and gives its failure, or nothing.
const restartRankings = () => promisify(execFile)(front, ['restart-rankings', join(folder, 'front')])
  .then(() => '', (error) => `${error.message}`);

/// Milliseconds from now until the front answers a list and a submission, each asked again every 10 ms; Infinity
/// past 5 s.
async function comeback(round) {
  const back = performance.now();
  const served = async (ask, answered) => {
    while (!answered(await ask())) {
      if (performance.now() - back > 5000) return Infinity;
      await sleep(10);
    }
    return performance.now() - back;
  };
  const [list, submission] = await Promise.all([
    served(() => fetchText('/vbln_data/ranking?2'), ({ status }) => status === 200),
    served(() => submit('crashprb', 'probe', round), ({ status, text }) => status === 200 && text === 'OK'),
  ]);
  return { list, submission };
}

test('serves again within 1 s of the processes being back, however long nginx found them gone', async () => {
  for (const pause of [300, 1000, 2000]) {
    killRankings();
    // Lists asked for all along, each of which finds the processes gone.
    let down = true;
    const asking = (async () => { while (down) await fetchText('/vbln_data/ranking?4'); })();
    await sleep(pause);
    const restarted = await restartRankings();
    down = false;
    await asking;
    assert.equal(restarted, '', `after ${pause} ms: the restart failed`);
    const { list, submission } = await comeback(pause);
    assert.ok(list < 1000 && submission < 1000,
      `after ${pause} ms down: a list after ${list} ms, a submission after ${submission} ms`);
  }
});

test('keeps every acknowledged score through 30 kills of every ranking process, and comes back at once', async (t) => {
  // The latest score acknowledged and the latest sent for each id; each writer sends its ids' scores rising.
  const acknowledged = new Map(), sent = new Map();
  let writing = true, score = 0;
  const write = async (writer) => {
    for (let n = 0; writing; ++n) {
      const { id, name } = player(writer, n % idsEach);
      const mine = ++score;
      sent.set(id, mine);
      const { status, text } = await submit(id, name, mine);
      if (status === 200 && text === 'OK') acknowledged.set(id, mine);
      else await sleep(20);
    }
  };
  const writes = Array.from({ length: writers }, (_, writer) => write(writer));

  const comebacks = [];
  try {
    for (let round = 0; round < rounds; ++round) {
      await sleep(50 + Math.random() * 450);
      killRankings();
      // As a service manager restarts a process, after a pause, while nginx finds the processes gone.
      await sleep(Math.random() * 1000);
      assert.equal(await restartRankings(), '', `round ${round}: the restart failed`);
      const { list, submission } = await comeback(round);
      comebacks.push(Math.max(list, submission));
      assert.ok(list < 1000 && submission < 1000,
        `round ${round}: a list after ${list} ms, a submission after ${submission} ms`);
    }
  } finally {
    writing = false;
    await Promise.all(writes);
  }

  const { status, text } = await fetchText('/vbln_data/ranking?3');
  assert.equal(status, 200);
  const listed = new Map(text.split('_').filter((entry) => entry.includes(','))
    .map((entry) => entry.split(',')).map(([name, value]) => [name, Number(value)]));
  assert.ok(acknowledged.size === writers * idsEach, `${acknowledged.size} ids acknowledged`);
  for (let writer = 0; writer < writers; ++writer)
    for (let k = 0; k < idsEach; ++k) {
      const { id, name } = player(writer, k);
      const kept = listed.get(name);
      assert.ok(kept >= acknowledged.get(id) && kept <= sent.get(id),
        `${name}: ${kept} kept, ${acknowledged.get(id)} acknowledged, ${sent.get(id)} sent last`);
    }
  t.diagnostic(`back within ${Math.max(...comebacks).toFixed(0)} ms at most`);
});
