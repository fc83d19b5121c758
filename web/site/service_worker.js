// The site's service worker (the build puts BUILD before this text: the
// prefix of the app's caches, the build's name, and every file of the app
// with its hash and the headers it is served with). It keeps exactly those
// files, fetched and checked against their hashes when it is installed, in
// a cache of this build and this site's own, and answers requests for them
// from there, each checked again against its hash as it is served: other
// pages of the origin can write into the cache, but what they write is
// never served. Nothing else is stored: every other request goes to the
// network untouched.
'use strict';

// The site's folder. Each site of an origin has its own, and its caches
// carry it in their names: sites never touch each other's caches.
const site = new URL('./', self.location);
const cacheName = `${BUILD.cachePrefix} ${site.href} ${BUILD.build}`;
const ownFiles = new Map(Object.keys(BUILD.files).map((path) => [new URL(path, site).href, path]));

const integrity = async (bytes) => `sha256-${btoa(String.fromCharCode(...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))))}`;

// The file of this build at `path` from the network, past the browser's
// HTTP cache; a file of another build is refused.
async function fetchFile(path) {
  const response = await fetch(path, { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${path}: HTTP ${response.status}`);
  const body = await response.arrayBuffer();
  if ((await integrity(body)) !== BUILD.files[path]) throw new Error(`${path}: not this build's file`);
  return body;
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      try {
        const cache = await caches.open(cacheName);
        // Every file settled before the cache can be deleted.
        const failed = (
          await Promise.allSettled(Object.keys(BUILD.files).map(async (path) => cache.put(path, new Response(await fetchFile(path)))))
        ).find(({ status }) => status === 'rejected');
        if (failed) throw failed.reason;
        // Taking over at once: an open page keeps what it has loaded, is told
        // once the old files are gone, and its next load is this version's.
        await self.skipWaiting();
      } catch (error) {
        await caches.delete(cacheName);
        throw error;
      }
    })(),
  );
});

// A cache of an earlier build, named before names carried the site, is this
// site's when every file in it is a file of this folder.
async function earlierBuildsOfThisSite(name) {
  if (!name.startsWith(`${BUILD.cachePrefix}-`)) return false;
  const requests = await (await caches.open(name)).keys();
  return requests.every(({ url }) => url.startsWith(site.href) && !url.slice(site.href.length).includes('/'));
}

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      const ownCaches = `${BUILD.cachePrefix} ${site.href} `;
      for (const name of await caches.keys())
        if (name !== cacheName && (name.startsWith(ownCaches) || (await earlierBuildsOfThisSite(name)))) await caches.delete(name);
      await self.clients.claim();
    })(),
  );
});

// The files this worker has checked while it runs (the browser stops it when
// it is idle): read from the cache and checked once each time it starts.
const checkedFiles = new Map();

const refusal = () =>
  new Response(
    'This copy of Mirrowin cannot be opened: its files on this device are missing or were changed, and they could not be fetched again. Open it again when online.\n',
    { status: 503, headers: { 'Content-Type': 'text/plain; charset=utf-8', 'X-Content-Type-Options': 'nosniff' } },
  );

// The file of this build at `path`: the cached one if it is this build's,
// else fetched again (and cached again); else a refusal.
async function answer(path) {
  let body = checkedFiles.get(path);
  if (body === undefined) {
    body = await (await caches.match(path, { cacheName }))?.arrayBuffer();
    if (body === undefined || (await integrity(body)) !== BUILD.files[path]) {
      try {
        body = await fetchFile(path);
        await (await caches.open(cacheName)).put(path, new Response(body));
      } catch {
        return refusal();
      }
    }
    checkedFiles.set(path, body);
  }
  return new Response(body, { headers: BUILD.headers[path] });
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (request.mode === 'navigate' && url.origin === site.origin) {
    // The folder's address without its last slash, as a host sends it on
    // (the page's own addresses are relative to the folder).
    if (`${url.pathname}/` === site.pathname) return event.respondWith(Response.redirect(new URL(url.search, site).href, 301));
    // The start page answers for itself and for index.html, whatever query a link gave it.
    if ([site.pathname, `${site.pathname}index.html`].includes(url.pathname)) return event.respondWith(answer('./'));
  }
  const path = ownFiles.get(url.href);
  if (path !== undefined) event.respondWith(answer(path));
});
