// The service worker: keeps one whole version of the site for starting without the network, and fetches the
// next version completely before it is used.
//
// Each version has a cache of its own, named by the version that is written into this file when the site is
// made, so that the browser sees a new version as a new worker. A new worker fills its cache from the site's
// manifest and checks every file against it; if any file is missing or from another version, it fails, and the
// old one stays. It takes over only once no page runs on the old one, which is the browser's own rule for a
// worker that does not skip waiting, and only then is the old cache deleted. The ranking always goes to the
// network.

const version = '@VERSION@';
const cacheName = `pelka-${version}`;
const networkOnly = '/vbln_data/';
const inFlight = 16;

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

async function fetchFresh(name, cache = 'no-cache', signal = undefined) {
  // 'no-cache' asks the server whether the browser's copy is still current, so a file that the page has just
  // fetched comes over again only as the server's short answer. Keeping goes after what the page needs now.
  const response = await fetch(name, { cache, signal, priority: 'low' });
  if (!response.ok) throw new Error(`${name}: status ${response.status}`);
  return response;
}

/// A file of this version, checked: what the page has fetched already is taken from the browser's cache with no
/// question to the server, and fetched anew only if that copy is not the one that the manifest lists.
async function fetchListed(name, listed, signal) {
  for (const cache of ['force-cache', 'no-cache']) {
    const response = await fetchFresh(name, cache, signal);
    const bytes = await response.clone().arrayBuffer();
    if (bytes.byteLength === listed.size && (await sha256(bytes)) === listed.sha256) return response;
  }
  throw new Error(`${name} is not the file that the manifest of version ${version} lists`);
}

// While the page's game waits for a file, the keeping stands aside: what it has on the way is let go of, to be
// fetched again afterwards, and nothing more is asked for. A pause lapses by itself, should the page be gone.
const pauseLapse = 10000;
let resumed = Promise.resolve(), resume = null, lapse = 0;
const onTheWay = new Set();

function pause() {
  clearTimeout(lapse);
  lapse = setTimeout(unpause, pauseLapse);
  if (resume) return;
  resumed = new Promise((resolve) => { resume = resolve; });
  for (const abort of onTheWay) abort.abort();
}

function unpause() {
  clearTimeout(lapse);
  resume?.();
  resume = null;
}

self.addEventListener('message', (event) => {
  if (event.data?.paused === true) pause();
  else if (event.data?.paused === false) unpause();
});

/// Fetches a file, checks it and keeps it in `cache`, again after every pause that cuts it short.
async function keep(cache, name, listed) {
  for (;;) {
    await resumed;
    const abort = new AbortController();
    onTheWay.add(abort);
    try {
      await cache.put(name, await fetchListed(name, listed, abort.signal));
      return;
    } catch (error) {
      if (!abort.signal.aborted) throw error;
    } finally {
      onTheWay.delete(abort);
    }
  }
}

async function install() {
  const manifestResponse = await fetch('manifest.json', { cache: 'no-store' });
  if (!manifestResponse.ok) throw new Error(`manifest.json: status ${manifestResponse.status}`);
  const manifest = await manifestResponse.clone().json();
  if (manifest.version !== version) throw new Error(`the site is version ${manifest.version}, this worker ${version}`);
  await caches.delete(cacheName);  // whatever an earlier, failed install left
  const cache = await caches.open(cacheName);
  try {
    // The benchmark page is checked like any other, but is no part of the game that a player keeps. The packs
    // of the next screens go first: the page has fetched them ahead, so they come from the browser's cache, and
    // the page takes them from here when the game asks for them again. The whole faces go last: the page fetches
    // them itself once the title is up, and they are then in the browser's cache.
    const names = Object.keys(manifest.files).filter((name) => manifest.files[name].when !== 'bench');
    const late = (name) => (/^assets\/fonts\/[^/]+$/.test(name) ? 99 : manifest.files[name].ahead ?? 9);
    names.sort((a, b) => late(a) - late(b));
    let next = 0;
    const worker = async () => {
      while (next < names.length) {
        const name = names[next++];
        await keep(cache, name, manifest.files[name]);
      }
    };
    // More than the browser sends at once over its connections, so that while a file is being checked and
    // stored the next one is already asked for, and the link never waits on the worker.
    await Promise.all(Array.from({ length: inFlight }, worker));
    await cache.put('manifest.json', manifestResponse);
    await cache.put('./', await cache.match('index.html'));
  } catch (error) {
    await caches.delete(cacheName);
    throw error;
  }
}

self.addEventListener('install', (event) => event.waitUntil(install()));

self.addEventListener('activate', (event) => event.waitUntil((async () => {
  // No page runs on an older version now: its files can go.
  for (const name of await caches.keys())
    if (name !== cacheName) await caches.delete(name);
})()));

self.addEventListener('fetch', (event) => {
  const { request } = event;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin || url.pathname.startsWith(networkOnly)) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const scope = new URL(self.registration.scope);
    const name = request.mode === 'navigate' ? './' : url.pathname.slice(scope.pathname.length) || './';
    return (await cache.match(name)) ?? fetch(request);
  })());
});
