// nginx in front of two ranking processes (tools/ranking/front.sh): it serves the site as the ranking server's
// own --site does, passes the ranking on with the player's address, and holds each address, or each IPv6 /64,
// to its limits. Its folder's path holds characters that a shell or nginx's configuration would take apart.

import assert from 'node:assert/strict';
import { execFile, execFileSync, spawn } from 'node:child_process';
import {
  chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, symlinkSync, writeFileSync,
} from 'node:fs';
import { connect } from 'node:http2';
import { request } from 'node:https';
import { tmpdir } from 'node:os';
import { extname, join, relative } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { connect as connectTls } from 'node:tls';
import { promisify } from 'node:util';

import { freePort, program, root, site, startServer } from './support.js';

const front = join(root, 'tools/ranking/front.sh');
const rankingRate = 20;  // requests a second from one address, in bursts of twice as many
let folder, own, behind;

/// One request over HTTP/1.1: the status, the headers and the body's bytes as they came. `localAddress` is the
/// address that it comes from.
function fetchRaw(base, path, { method = 'GET', headers = {}, body, localAddress } = {}) {
  return new Promise((resolve, reject) => {
    const options = { method, headers, localAddress, agent: false, rejectUnauthorized: false };
    const sent = request(new URL(path, base), options, (response) => {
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
      // A hidden file, such as the mark of the tool that wrote the site, is never served.
      if (entry.name.startsWith('.')) continue;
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

/// Starts a front in `name` within the tests' folder, with options beyond the usual, and gives its address.
async function startFront(name, options) {
  const port = await freePort();
  execFileSync(front, ['start', join(folder, name), '--listen', `127.0.0.1:${port}`, '--site', site,
    '--cert', join(folder, 'cert.pem'), '--key', join(folder, 'key.pem'), '--workers', '1', ...options],
  { stdio: ['ignore', 'ignore', 'pipe'] });
  return `https://127.0.0.1:${port}/`;
}

/// The whole reply, as text, to bytes sent as they are over TLS.
function exchange(base, bytes) {
  const { hostname, port } = new URL(base);
  return new Promise((resolve, reject) => {
    const socket = connectTls({ host: hostname, port, rejectUnauthorized: false }, () => socket.write(bytes));
    let reply = '';
    socket.setEncoding('latin1');
    socket.on('data', (chunk) => { reply += chunk; });
    socket.on('end', () => resolve(reply));
    socket.on('error', reject);
  });
}

before(async () => {
  folder = mkdtempSync(join(tmpdir(), `pelka-front a&b "c" 'd-`));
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
    const base = await startFront('echo', ['--program', join(root, 'tests/web/echo_ranking.mjs'),
      '--rankings', '1', '--db', join(folder, 'unused.db')]);
    try {
      for (const headers of [{}, { 'X-Real-IP': '10.1.2.3' }, { 'X-Real-IP': ['10.1.2.3', '10.4.5.6'] }]) {
        const { status, body } = await fetchRaw(base, '/vbln_data/ranking?5', { headers });
        assert.equal(status, 200);
        assert.deepEqual(JSON.parse(body), ['127.0.0.1'], JSON.stringify(headers));
      }
    } finally {
      execFileSync(front, ['stop', join(folder, 'echo')], { stdio: 'inherit' });
    }
  });

  test('answers an HTTP/1.0 request that names no host as the ranking server does', async () => {
    const head = (reply) => reply.split('\r\n\r\n')[0].split('\r\n');
    const body = (reply) => reply.slice(reply.indexOf('\r\n\r\n') + 4);
    for (const path of ['/vbln_data/ranking?8', '/vbln_data/ranking2?8', '/index.html']) {
      const [expected, got] = await Promise.all([own.url, behind].map((base) =>
        exchange(base, `GET ${path} HTTP/1.0\r\n\r\n`)));
      assert.match(head(got)[0], /^HTTP\/1\.1 200 /, `${path}: ${head(got)[0]}`);
      assert.equal(head(got)[0], head(expected)[0], path);
      assert.equal(body(got), body(expected), path);
    }
  });

  test('follows no link out of the site, as the ranking server does, and refuses to start on a site with one', async () => {
    const linked = join(folder, 'linked');
    mkdirSync(join(linked, 'site'), { recursive: true });
    writeFileSync(join(linked, 'secret.txt'), 'not for players');
    writeFileSync(join(linked, 'site/page.txt'), 'for players');
    chmodSync(linked, 0o755);
    const direct = await startServer(linked, join(linked, 'site'));
    const options = ['--program', program, '--site', join(linked, 'site'), '--db', join(linked, 'ranking.db')];
    const links = [['secret.txt', join(linked, 'secret.txt'), '/secret.txt'], ['up', '..', '/up/secret.txt']];
    try {
      // Links made while the front runs.
      const base = await startFront('linked-front', options);
      try {
        assert.equal((await fetchRaw(base, '/page.txt')).body.toString(), 'for players');
        for (const [name, target, path] of links) {
          symlinkSync(target, join(linked, 'site', name));
          for (const accepted of ['br, gzip', 'identity']) {
            const headers = { 'Accept-Encoding': accepted };
            assert.equal((await fetchRaw(direct.url, path, { headers })).status, 404, `${path} directly`);
            assert.equal((await fetchRaw(base, path, { headers })).status, 404, `${path} through the front`);
          }
        }
      } finally {
        execFileSync(front, ['stop', join(folder, 'linked-front')], { stdio: 'inherit' });
      }
      // And a site that holds one from the start.
      for (const [name] of links) rmSync(join(linked, 'site', name));
      for (const [name, target] of links) {
        symlinkSync(target, join(linked, 'site', name));
        await assert.rejects(startFront('linked-refused', options),
          (error) => error.stderr.toString().includes(`leads out of it, which the front would not serve: ${join(linked, 'site', name)}`),
          name);
        assert.ok(!existsSync(join(folder, 'linked-refused/nginx.pid')), name);
        rmSync(join(linked, 'site', name));
      }
    } finally {
      direct.child.kill('SIGTERM');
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

describe('nginx in front of the rankings, against many clients', () => {
  test('counts the addresses of one IPv6 /64 as one', async () => {
    // Addresses of the loopback in a network of the test's own, where nginx sees the address that each client
    // binds to. Each pair: the first spends its burst, and the second is refused only if it is of the same
    // household. The pairs cover each way that nginx writes the first 64 bits of an address.
    const pairs = [
      ['fd00:a:1:1::1', 'fd00:a:1:1::2', true],
      ['fd00:b:1::1', 'fd00:b:1:0:1::1', true],
      ['fd00:c::1', 'fd00:c::1:0:0:1', true],
      ['fd00::d:1:2:3:4', 'fd00:0:0:d::9', true],
      ['fd00:e:1:1::1', 'fd00:e:1:2::1', false],
      ['fd00::f:1:2:3:4', 'fd00::1:2:3:4', false],
    ];
    const port = await freePort();
    const url = (address) => `https://[${address}]:${port}`;
    const trying = pairs.map(([first, second]) =>
      `curl -sk --interface ${first} -o /dev/null -w '%{http_code} ' ${url(first)}/vbln_data/ranking2?[1-4]
       curl -sk --interface ${second} -o /dev/null -w '%{http_code}\\n' ${url(second)}/vbln_data/ranking2?5`);
    const script = `set -euo pipefail
      ip link set lo up
      for address in ${pairs.flatMap(([first, second]) => [first, second]).join(' ')}; do
        ip -6 address add "$address/128" dev lo
      done
      trap '"$front" stop "$folder"' EXIT
      "$front" start "$folder" --listen '[::]:${port}' --program "$program" --rankings 1 --ranking-rate 1 \\
        --site "$site" --db "$folder.db" --cert "$cert" --key "$key" --workers 1 >/dev/null
      ${trying.join('\n')}`;
    const { stdout } = await promisify(execFile)('unshare', ['--net', 'bash', '-c', script], {
      env: {
        ...process.env, front, program: join(root, 'tests/web/echo_ranking.mjs'), site,
        folder: join(folder, 'households'), cert: join(folder, 'cert.pem'), key: join(folder, 'key.pem'),
      },
    });
    const lines = stdout.trim().split('\n');
    assert.equal(lines.length, pairs.length, stdout);
    pairs.forEach(([first, second, together], i) => {
      const statuses = lines[i].split(' ');
      assert.equal(statuses[3], '429', `${first} past its burst: ${lines[i]}`);
      assert.equal(statuses[4], together ? '429' : '200', `${second} after ${first}: ${lines[i]}`);
    });
  });

  test('serves honest players beside 2,000 bodies that trickle in', async () => {
    // From 100 addresses of the loopback, 20 each, within the limits per address: each sends a submission's
    // head and then a byte of its body every 2 s, within the 4 s that nginx allows between two reads, so that
    // each would hold its connection for half an hour.
    const { hostname, port } = new URL(behind);
    const trickles = new Set();
    const open = (i) => new Promise((resolve, reject) => {
      const socket = connectTls({
        host: hostname, port, localAddress: `127.0.10.${1 + (i % 100)}`, rejectUnauthorized: false,
        ALPNProtocols: ['http/1.1'],
      }, () => {
        socket.write('POST /vbln_data/util.php?9 HTTP/1.1\r\nHost: 127.0.0.1\r\n'
          + 'Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 900\r\n\r\nk');
        trickles.add(socket);
        resolve();
      });
      socket.on('error', reject);
      socket.on('close', () => trickles.delete(socket));
    });
    const dripping = setInterval(() => { for (const socket of trickles) socket.write('k'); }, 2000);
    try {
      for (let i = 0; i < 2000; i += 200) await Promise.all(Array.from({ length: 200 }, (_, j) => open(i + j)));
      const times = [];
      for (let i = 0, until = Date.now() + 6000; Date.now() < until; ++i) {
        const started = performance.now();
        const submitted = await submit(behind, `hon${String(i).padStart(5, '0')}`, 'ぺるか', i);
        const listed = await fetchRaw(behind, '/vbln_data/ranking?6');
        times.push(performance.now() - started);
        assert.equal(submitted.body.toString(), 'OK', `submission ${i}`);
        assert.equal(listed.status, 200, `list ${i}`);
        await sleep(250);  // under the rate of one address
      }
      assert.ok(times.length >= 10, `${times.length} rounds`);
      assert.ok(Math.max(...times) < 3000, `the slowest round took ${Math.max(...times)} ms`);
      assert.ok(trickles.size >= 1900, `${trickles.size} of 2,000 bodies still trickle`);
    } finally {
      clearInterval(dripping);
      for (const socket of trickles) socket.destroy();
    }
  });
});

describe('front.sh', () => {
  test('stops every process that it started, whichever way a start fails', async () => {
    const standIns = join(folder, 'stand-ins');
    mkdirSync(standIns);
    // Ranking processes that note their pids, and the second of which fails as asked; an nginx that fails or
    // writes no pid file.
    writeFileSync(join(standIns, 'ranking'), `#!/bin/bash
echo $$ >>"$PELKA_STARTED"
if [[ $3 == *ranking-2.sock ]]; then
  case $PELKA_FAULT in
    silent) exec sleep 60 ;;
    ends) echo 'the database is damaged' >&2; exit 1 ;;
  esac
fi
exec "$PELKA_ECHO" "$@"
`, { mode: 0o755 });
    writeFileSync(join(standIns, 'nginx'), `#!/bin/sh
[ "$PELKA_FAULT" != nginx-fails ] || { echo 'nginx: cannot start' >&2; exit 1; }
`, { mode: 0o755 });
    const alive = (pid) => {
      try {
        process.kill(pid, 0);
        return !/^\d+ \(.*\) Z /.test(readFileSync(`/proc/${pid}/stat`, 'utf8'));  // a zombie has ended
      } catch {
        return false;
      }
    };
    const started = (name) => {
      try {
        return readFileSync(join(folder, `${name}.pids`), 'utf8').split('\n').filter(Boolean).map(Number);
      } catch {
        return [];
      }
    };
    // `terminated`: SIGTERM while the second process does not answer.
    const attempt = async (fault, said) => {
      const child = spawn(front, ['start', join(folder, fault), '--listen', '127.0.0.1:1', '--program',
        join(standIns, 'ranking'), '--site', site, '--db', join(folder, 'unused.db'),
        '--cert', join(folder, 'cert.pem'), '--key', join(folder, 'key.pem')], {
        stdio: ['ignore', 'ignore', 'pipe'],
        env: {
          ...process.env, PATH: `${standIns}:${process.env.PATH}`,
          PELKA_FAULT: fault === 'terminated' ? 'silent' : fault,
          PELKA_STARTED: join(folder, `${fault}.pids`), PELKA_ECHO: join(root, 'tests/web/echo_ranking.mjs'),
        },
      });
      let errors = '';
      child.stderr.on('data', (chunk) => { errors += chunk; });
      const ended = new Promise((resolve) => child.on('exit', (code, signal) => resolve(code ?? signal)));
      if (fault === 'terminated') {
        while (started(fault).length < 2) await sleep(50);
        child.kill('SIGTERM');
      }
      assert.notEqual(await ended, 0, fault);
      assert.match(errors, said, fault);
      const pids = started(fault);
      assert.equal(pids.length, 2, `${fault}: ${pids}`);
      assert.deepEqual(pids.filter(alive), [], `${fault}: left running`);
    };
    await Promise.all([
      attempt('silent', /gave up waiting for ranking process 2 to say that it listens after 10 s/),
      attempt('ends', /ranking process 2 .*ended: the database is damaged/),
      attempt('nginx-fails', /nginx did not start/),
      attempt('no-pid', /nginx to write its pid file/),
      attempt('terminated', /^/),
    ]);
  });
});
