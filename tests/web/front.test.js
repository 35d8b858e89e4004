// nginx in front of two ranking processes (tools/ranking/front.sh): it serves the site as the ranking server's
// own --site does, passes the ranking on with the player's address, and holds each address to its limits.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { chmodSync, existsSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { connect } from 'node:http2';
import { request } from 'node:https';
import { tmpdir } from 'node:os';
import { extname, join, relative } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { freePort, program, root, site, startServer } from './support.js';

const front = join(root, 'tools/ranking/front.sh');
const rankingRate = 20;  // requests a second from one address, in bursts of twice as many
let folder, own, behind;

/// One request over HTTP/1.1: the status, the headers and the body's bytes as they came.
function fetchRaw(base, path, { method = 'GET', headers = {}, body } = {}) {
  return new Promise((resolve, reject) => {
    const sent = request(new URL(path, base), { method, headers, rejectUnauthorized: false }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () =>
        resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    sent.on('error', reject);
    sent.end(body);
  });
}

/// One GET over an HTTP/2 session: the headers and the body as text.
function fetchOverSession(session, path, headers = {}) {
  return new Promise((resolve, reject) => {
    const stream = session.request({ ':path': path, ...headers });
    let given, body = '';
    stream.on('response', (responseHeaders) => { given = responseHeaders; });
    stream.setEncoding('utf8');
    stream.on('data', (chunk) => { body += chunk; });
    stream.on('end', () => resolve({ headers: given, body }));
    stream.on('error', reject);
  });
}

async function withSession(base, use) {
  const session = connect(base, { rejectUnauthorized: false });
  try {
    return await use(session);
  } finally {
    session.close();
  }
}

const submit = (base, id, name, score, headers = {}) => fetchRaw(base, '/vbln_data/util.php?7', {
  method: 'POST', body: `k0=${id}&k1=${encodeURIComponent(name)}&k2=${score}`,
  headers: { 'Content-Type': 'application/x-www-form-urlencoded', ...headers },
});

/// One file of each extension in the site, and those with none, as paths of the site.
function samples() {
  const byExtension = new Map();
  const walk = (folderName) => {
    for (const entry of readdirSync(folderName, { withFileTypes: true })) {
      const path = join(folderName, entry.name);
      if (entry.isDirectory()) walk(path);
      else if (!entry.name.endsWith('.br') && !entry.name.endsWith('.gz')) {
        const extension = extname(entry.name);
        const known = byExtension.get(extension) ?? [];
        // Beside each file that has an encoded copy, one that has none.
        const encoded = existsSync(`${path}.br`);
        if (!known.some((other) => other.encoded === encoded))
          byExtension.set(extension, [...known, { path, encoded }]);
      }
    }
  };
  walk(site);
  return ['/', ...[...byExtension.values()].flat().map(({ path }) => `/${relative(site, path)}`)];
}

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'pelka-front-'));
  chmodSync(folder, 0o711);  // for nginx's workers, which run as nobody under root
  own = await startServer(folder);
  const port = await freePort();
  execFileSync(front, ['start', join(folder, 'front'), '--listen', `127.0.0.1:${port}`, '--program', program,
    '--site', site, '--db', join(folder, 'ranking.db'), '--cert', join(folder, 'cert.pem'),
    '--key', join(folder, 'key.pem'), '--workers', '2', '--ranking-rate', `${rankingRate}`],
  { stdio: ['ignore', 'ignore', 'inherit'] });
  behind = `https://127.0.0.1:${port}/`;
});
after(() => {
  if (folder) execFileSync(front, ['stop', join(folder, 'front')], { stdio: 'inherit' });
  own?.child?.kill('SIGTERM');
  rmSync(folder, { recursive: true, force: true });
});

describe('nginx in front of the rankings', () => {
  test('serves each kind of file with the headers and bytes of the ranking server', async () => {
    const paths = samples();
    assert.ok(paths.length > 10, paths.join(' '));
    for (const path of paths)
      for (const accepted of ['br, gzip', 'identity']) {
        const headers = { 'Accept-Encoding': accepted };
        const [expected, got] = [await fetchRaw(own.url, path, { headers }), await fetchRaw(behind, path, { headers })];
        const what = `${path} taking ${accepted}`;
        assert.equal(got.status, 200, what);
        assert.equal(expected.status, 200, what);
        for (const name of ['content-type', 'content-encoding', 'cache-control', 'x-content-type-options'])
          assert.equal(got.headers[name], expected.headers[name], `${name} of ${what}`);
        if (expected.headers.vary) assert.match(got.headers.vary ?? '', /accept-encoding/i, what);
        assert.ok(got.body.equals(expected.body), `the bytes of ${what}`);
        const again = await fetchRaw(behind, path, { headers: { ...headers, 'If-None-Match': got.headers.etag } });
        assert.equal(again.status, 304, what);
      }
    for (const path of ['/.hidden', '/assets/.hidden.js', '/nothing.js'])
      assert.equal((await fetchRaw(behind, path)).status, 404, path);
  });

  test('takes HTTP/2, and passes the ranking on to the processes behind it, unencoded', async () => {
    assert.equal((await submit(behind, 'front001', 'ぺるか', 4321)).body.toString(), 'OK');
    await withSession(behind, async (session) => {
      const list = await fetchOverSession(session, '/vbln_data/ranking?3', { 'accept-encoding': 'br, gzip' });
      assert.equal(session.alpnProtocol, 'h2');
      assert.equal(list.headers[':status'], 200);
      assert.equal(list.headers['cache-control'], 'no-store');
      assert.equal(list.headers['content-encoding'], undefined);
      assert.match(list.body, /ぺるか,4321_/);
    });
    // Every process reads the one database.
    const lists = await Promise.all(Array.from({ length: 8 }, () => fetchRaw(behind, '/vbln_data/ranking?4')));
    for (const { body } of lists) assert.match(body.toString(), /ぺるか,4321_/);
    assert.equal((await submit(behind, 'front002', 'x'.repeat(1100), 1)).status, 413);
    assert.equal((await submit(behind, 'front002', 'a_b', 1)).status, 400);
  });

  test('names the player to the processes in the one header that they trust, whatever the client sent', async () => {
    const echoing = join(folder, 'echo');
    const port = await freePort();
    execFileSync(front, ['start', echoing, '--listen', `127.0.0.1:${port}`,
      '--program', join(root, 'tests/web/echo_ranking.mjs'), '--rankings', '1', '--site', site,
      '--db', join(folder, 'unused.db'), '--cert', join(folder, 'cert.pem'), '--key', join(folder, 'key.pem'),
      '--workers', '1'], { stdio: ['ignore', 'ignore', 'inherit'] });
    try {
      const base = `https://127.0.0.1:${port}/`;
      for (const headers of [{}, { 'X-Real-IP': '10.1.2.3' }, { 'X-Real-IP': ['10.1.2.3', '10.4.5.6'] }]) {
        const { status, body } = await fetchRaw(base, '/vbln_data/ranking?5', { headers });
        assert.equal(status, 200);
        assert.deepEqual(JSON.parse(body), ['127.0.0.1'], JSON.stringify(headers));
      }
    } finally {
      execFileSync(front, ['stop', echoing], { stdio: 'inherit' });
    }
  });

  test('takes the files of a page side by side on one HTTP/2 connection', async () => {
    const files = samples().slice(0, 10);
    const replies = await withSession(behind, (session) => Promise.all(Array.from({ length: 120 },
      (_, i) => fetchOverSession(session, files[i % files.length], { 'accept-encoding': 'br' }))));
    assert.deepEqual([...new Set(replies.map(({ headers }) => headers[':status']))], [200]);
  });

  test('holds one address to its rate of requests, whatever address it claims', async () => {
    // One connection, so that only the rate is at stake and not the connections from one address.
    const replies = await withSession(behind, (session) => Promise.all(Array.from({ length: 6 * rankingRate },
      (_, i) => fetchOverSession(session, `/vbln_data/ranking2?${i}`, { 'x-real-ip': `10.0.${i}.1` }))));
    const statuses = replies.map(({ headers }) => headers[':status']);
    assert.deepEqual([...new Set(statuses)].sort(), [200, 429]);
    // At least the burst, less what the tests before may have left unrefilled; more as the rate refills it on a
    // slow machine.
    const answered = statuses.filter((status) => status === 200).length;
    assert.ok(answered >= rankingRate, `${answered} answered`);
  });
});
