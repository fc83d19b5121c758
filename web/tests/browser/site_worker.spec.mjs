// The site's service worker where other pages share its origin, on any
// origin, and when its install fails: it answers only with the bytes of its
// build, keeps to its own caches, installs on an IPv6-literal origin, opens
// offline from the folder's address without its last slash, and leaves
// nothing behind when it cannot install.
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test, expect, cacheOf, everythingKept, expectExamplePassword, workerBuild } from './site_fixtures.mjs';
import { SITE } from '../paths.mjs';

const OTHER_PAGE = '<!DOCTYPE html><html lang="en"><title>Another project</title><link rel="icon" href="data:,"><p>Another project on the same host.</p></html>';

// What a page of the same origin can do to the app's files: open every
// cache of the origin and put its own answer for the app's start page there.
// `kind`: 'page', a page of its own; 'headers', the app's own bytes with a
// header that sends the app's page on to the other page.
function replaceStartPage(other, start, kind) {
  return other.evaluate(
    async ([start, kind]) => {
      let replaced = 0;
      for (const name of await caches.keys()) {
        const cache = await caches.open(name);
        const cached = await cache.match(start);
        if (!cached) continue;
        const response =
          kind === 'page'
            ? new Response('<!DOCTYPE html><title>Not Mirrowin</title><p>Type your key phrase here.</p>', { headers: { 'Content-Type': 'text/html' } })
            : new Response(await cached.arrayBuffer(), { headers: { 'Content-Type': 'text/html', Refresh: '0; url=/other/' } });
        await cache.put(start, response);
        replaced += 1;
      }
      return replaced;
    },
    [start, kind],
  );
}

// The start page's hash in the build's list.
const builtStartPage = (dir) => workerBuild(dir).files['./'];

for (const { kind, offline } of [
  { kind: 'page', offline: 'refused' },
  { kind: 'headers', offline: 'the app' },
]) {
  test(`a page of the same origin that replaces the cached start page (${kind}) is not served, online or offline`, async ({ findings, newAppContext, openApp, site }) => {
    const otherUrl = site.page('/other/', OTHER_PAGE);
    const { context, page } = await newAppContext();
    await openApp(page);
    const other = await context.newPage();
    await other.goto(otherUrl);

    // The browser stops an idle worker; started again, it reads the cache again.
    const workers = await context.newCDPSession(page);
    await workers.send('ServiceWorker.enable');
    const stopWorker = () => workers.send('ServiceWorker.stopAllWorkers');

    // Online, the worker running and stopped: the app's own page; once
    // stopped, fetched again and checked, and cached again.
    for (const stopped of [false, true]) {
      expect(await replaceStartPage(other, site.url, kind)).toBeGreaterThan(0);
      if (stopped) await stopWorker();
      const online = await page.reload();
      expect(online.headers().refresh, `stopped: ${stopped}`).toBeUndefined();
      await expect(page).toHaveTitle('Mirrowin');
      await expectExamplePassword(page);
      await expect(page).toHaveURL(site.url);
    }
    const kept = await everythingKept(page);
    expect(kept.caches[cacheOf(site.url, SITE)][site.url]).toBe(builtStartPage(SITE));

    // Offline: the app's bytes with the build's own headers, or nothing.
    expect(await replaceStartPage(other, site.url, kind)).toBeGreaterThan(0);
    await site.stop();
    await context.setOffline(true);
    await stopWorker();
    const response = await page.reload();
    expect(response.fromServiceWorker()).toBe(true);
    expect(response.headers().refresh).toBeUndefined();
    if (offline === 'refused') {
      // The browser's own messages of a load refused, offline (its icon too).
      findings.expected.push(/^console error: Failed to load resource: the server responded with a status of 503 /, /^console error: Failed to load resource: net::ERR_INTERNET_DISCONNECTED$/);
      expect(response.status()).toBe(503);
      await expect(page.locator('body')).toHaveText(/^This copy of Mirrowin cannot be opened:/);
    } else {
      expect(response.headers()['content-security-policy']).toMatch(/frame-ancestors 'none'$/);
      await expectExamplePassword(page);
      await expect(page).toHaveURL(site.url);
    }
  });
}

test('two sites in two folders of one origin keep each its own cache, and each opens offline', async ({ buildChangedSite, newAppContext, openApp, site }) => {
  const next = buildChangedSite((html) => html.replace('<title>Mirrowin</title>', '<title>Mirrowin next</title>'));
  // A folder whose name begins with the other's.
  const nextUrl = site.serve(next, '/mirrowin-next/');
  const { context, page } = await newAppContext();
  await openApp(page);
  const second = await context.newPage();
  await openApp(second, nextUrl);
  await expect(second).toHaveTitle('Mirrowin next');
  await page.reload();
  await expect(page).toHaveTitle('Mirrowin');

  await site.stop();
  await context.setOffline(true);
  for (const [tab, title] of [[page, 'Mirrowin'], [second, 'Mirrowin next']]) {
    expect((await tab.reload()).fromServiceWorker(), title).toBe(true);
    await expect(tab).toHaveTitle(title);
  }
  await expectExamplePassword(page);
  const kept = await everythingKept(page);
  expect(Object.keys(kept.caches).sort()).toEqual([cacheOf(site.url, SITE), cacheOf(nextUrl, next)].sort());
});

test("earlier builds' caches, named before caches carried their site's address, are deleted for this site only", async ({ newAppContext, openApp, site }) => {
  const { page } = await newAppContext();
  // Left by an earlier build of this site, and by one of a site in another folder.
  await page.goto(site.page('/other/', OTHER_PAGE));
  const [ours, theirs] = ['mirrowin-0.9-0123456789abcdef', 'mirrowin-0.9-fedcba9876543210'];
  await page.evaluate(
    async ([ours, oursUrl, theirs, theirsUrl]) => {
      for (const [name, url] of [[ours, oursUrl], [theirs, theirsUrl]])
        for (const file of ['', 'index.html', 'icon-192.png']) await (await caches.open(name)).put(url + file, new Response('earlier'));
    },
    [ours, site.url, theirs, `${site.origin}/mirrowin/beta/`],
  );
  await openApp(page);
  const kept = await everythingKept(page);
  expect(Object.keys(kept.caches).sort()).toEqual([cacheOf(site.url, SITE), theirs].sort());
});

// The outcome of the first install of the site's worker when `url` is opened
// in `page`: 'activated', 'redundant' (the install failed) or 'unsettled'.
async function firstInstall(context, page, url, { quota } = {}) {
  const cdp = await context.newCDPSession(page);
  let settle;
  const settled = new Promise((resolve) => (settle = resolve));
  cdp.on('ServiceWorker.workerVersionUpdated', ({ versions }) => {
    for (const { status } of versions) if (status === 'activated' || status === 'redundant') settle(status);
  });
  await cdp.send('ServiceWorker.enable');
  if (quota) await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(url).origin, quotaSize: quota });
  await page.goto(url);
  await expect(page.locator('html')).toHaveAttribute('data-state', 'ready');
  const timer = new Promise((resolve) => setTimeout(resolve, 15_000, 'unsettled'));
  const outcome = await Promise.race([settled, timer]);
  await cdp.detach();
  return outcome;
}

test('on an IPv6-literal origin the app installs, keeps only its cache, and opens offline', async ({ newAppContext, newSite }) => {
  const v6 = await newSite(SITE, { host: '::1' });
  const { context, page } = await newAppContext();
  expect(await firstInstall(context, page, v6.url)).toBe('activated');
  expect(Object.keys((await everythingKept(page)).caches)).toEqual([cacheOf(v6.url, SITE)]);
  await v6.stop();
  await context.setOffline(true);
  expect((await page.reload()).fromServiceWorker()).toBe(true);
  await expectExamplePassword(page);
});

// A copy of the built site, changed by `change(dir)`, removed after the test.
function changedCopy(works, change) {
  const dir = mkdtempSync(join(tmpdir(), 'mirrowin-site-copy-'));
  works.push(dir);
  cpSync(SITE, dir, { recursive: true });
  change(dir);
  return dir;
}

const FAILED_INSTALLS = [
  ['a file of the build missing on the host', (dir) => rmSync(join(dir, 'icon-512.png'))],
  ['a file of another build', (dir) => writeFileSync(join(dir, 'index.html'), `${readFileSync(join(dir, 'index.html'), 'utf8')}<!-- another build -->\n`)],
  // Less room than the page needs: the cache is full before every file is in.
  ['too little storage', () => {}, { quota: 100_000 }],
];
for (const [name, change, options] of FAILED_INSTALLS) {
  test(`an install that fails (${name}) leaves no cache and no worker, and the page still works online`, async ({ newAppContext, site }) => {
    const works = [];
    try {
      site.serve(changedCopy(works, change));
      const { context, page } = await newAppContext();
      expect(await firstInstall(context, page, site.url, options)).toBe('redundant');
      const left = await page.evaluate(async () => ({
        caches: await caches.keys(),
        workers: (await navigator.serviceWorker.getRegistrations()).flatMap((r) => [r.installing, r.waiting, r.active].filter(Boolean)).length,
      }));
      expect(left).toEqual({ caches: [], workers: 0 });
      await expectExamplePassword(page);
    } finally {
      for (const dir of works) rmSync(dir, { recursive: true, force: true });
    }
  });
}

test('on a host that sends no headers the app installs for its folder and opens offline there', async ({ findings, newAppContext, openApp, site }) => {
  // The browser's messages of the first visit's try of the wider scope.
  findings.expected.push(/^console error: The path of the provided scope \('\/mirrowin'\) is not under the max scope allowed /, /^console error: An unknown error occurred when fetching the script\.$/);
  const works = [];
  try {
    site.serve(changedCopy(works, (dir) => rmSync(join(dir, '_headers'))));
    const { context, page } = await newAppContext();
    await openApp(page);
    await site.stop();
    await context.setOffline(true);
    expect((await page.reload()).fromServiceWorker()).toBe(true);
    await expectExamplePassword(page);
  } finally {
    for (const dir of works) rmSync(dir, { recursive: true, force: true });
  }
});
