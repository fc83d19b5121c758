// What the site's tests share: the site served on 127.0.0.1 (site_server.mjs),
// and more servers where a test needs them; browser profiles of the test's
// own (a persistent context: the only kind in which Chromium judges a web
// app installable), each watched as every page is, with the sites' origins
// the only ones other than the page's that may be asked for anything; a
// second build of the site with a change in its page; and what the service
// worker keeps.
import { chromium } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test as pageTest, expect, formOf as pageFormOf, press, watchContext } from './fixtures.mjs';
import { BUILD, GENERATED, ROOT, SITE, TABLES, WASM } from '../paths.mjs';
import { startSiteServer } from '../site_server.mjs';

export { expect };

// The page's form; the site's page has a second status region, the notice of a new version.
export const formOf = (page) => ({ ...pageFormOf(page), status: page.locator('#status') });

// Frozen: "example.com", "correct horse battery staple", "alice", with digits.
export const WITH_DIGITS = 'uya06o48web44sx6';

// Types those into the app once it can derive, and expects that password.
export async function expectExamplePassword(page) {
  const form = formOf(page);
  await expect(page.locator('html')).toHaveAttribute('data-state', 'ready');
  await form.keyPhrase.fill('correct horse battery staple');
  await form.otherInfo.fill('example.com');
  await form.login.fill('alice');
  await form.maxChars.fill('16');
  await form.allowDigits.check();
  expect(await press(page, () => form.create.click())).toBe(WITH_DIGITS);
}

// The build's name and the files the service worker of the site in `dir` keeps.
export function workerBuild(dir) {
  const text = readFileSync(join(dir, 'sw.js'), 'utf8');
  return JSON.parse(/^const BUILD = (\{[\s\S]*?\n\});\n/.exec(text)[1]);
}

// The name of the cache of the site in `dir` served at `url`: the site's
// address in it, so that each site of an origin knows its own.
export const cacheOf = (url, dir) => `mirrowin ${url} ${workerBuild(dir).build}`;

// Builds the site again into a folder of `work`, from a copy there of the
// tree whose page.html went through `change`, and returns the site's folder.
function buildChangedSite(work, change) {
  const copied = (path) => !/[/\\](node_modules|test-results)([/\\]|$)/.test(path);
  for (const folder of ['web', 'app']) cpSync(join(ROOT, folder), join(work, folder), { recursive: true, filter: copied });
  if (existsSync(join(ROOT, 'LICENSE'))) cpSync(join(ROOT, 'LICENSE'), join(work, 'LICENSE'));
  const template = join(work, 'web', 'page', 'page.html');
  const changed = change(readFileSync(template, 'utf8'));
  expect(changed).not.toBe(readFileSync(template, 'utf8'));
  writeFileSync(template, changed);
  const version = /^CMAKE_PROJECT_VERSION:STATIC=(.*)$/m.exec(readFileSync(join(BUILD, 'native', 'CMakeCache.txt'), 'utf8'))[1];
  const site = join(work, 'site');
  execFileSync(
    process.execPath,
    [join(work, 'web', 'build-page.mjs'), '--generated', GENERATED, '--wasm', WASM, '--tables', TABLES, '--site', site, '--version', version],
    { stdio: 'pipe', timeout: 60_000 },
  );
  return site;
}

export const test = pageTest.extend({
  // buildChangedSite(change) -> the folder of a second build of the site (removed after the test).
  buildChangedSite: async ({}, use) => {
    const works = [];
    await use((change) => {
      works.push(mkdtempSync(join(tmpdir(), 'mirrowin-site-')));
      return buildChangedSite(works.at(-1), change);
    });
    for (const work of works) rmSync(work, { recursive: true, force: true });
  },
  // newSite(dir, options) -> a server of startSiteServer's, stopped after the test.
  newSite: async ({ findings }, use) => {
    const servers = [];
    await use(async (dir, options) => {
      const server = await startSiteServer(dir, options);
      findings.origins.add(server.origin);
      let stopped;
      const stop = server.stop;
      server.stop = () => (stopped ??= stop());
      servers.push(server);
      return server;
    });
    for (const server of servers) await server.stop();
  },
  site: async ({ newSite }, use) => use(await newSite(SITE)),
  // newAppContext(options) -> { context, page, profile }: a browser of its own
  // on a profile folder of its own (removed after the test).
  newAppContext: async ({ findings, launchOptions }, use) => {
    const opened = [];
    await use(async (options = {}) => {
      const profile = mkdtempSync(join(tmpdir(), 'mirrowin-profile-'));
      const context = await chromium.launchPersistentContext(profile, { ...launchOptions, headless: true, ...options });
      opened.push([context, profile]);
      await watchContext(context, findings);
      return { context, page: context.pages()[0] ?? (await context.newPage()), profile };
    });
    for (const [context, profile] of opened) {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    }
  },
  // Opens the site in `page` and waits until it can derive and its own
  // service worker controls it (its files are then in the cache).
  openApp: async ({ site }, use) => {
    await use(async (page, url = site.url) => {
      await page.goto(url);
      await expect(page.locator('html')).toHaveAttribute('data-state', 'ready');
      await page.waitForFunction(() => navigator.serviceWorker.controller?.scriptURL === new URL('sw.js', document.baseURI).href, null, { timeout: 10_000 });
      return formOf(page);
    });
  },
});

// Everything the page's origin keeps: web storage, cookies, IndexedDB, the
// origin's private file system, and Cache Storage with the hash of every
// entry's body (as the service worker's list gives them).
export function everythingKept(page) {
  return page.evaluate(async () => {
    const digest = async (response) => {
      const bytes = new Uint8Array(await crypto.subtle.digest('SHA-256', await response.arrayBuffer()));
      return `sha256-${btoa(String.fromCharCode(...bytes))}`;
    };
    const caches_ = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      caches_[name] = {};
      for (const request of await cache.keys()) caches_[name][request.url] = await digest(await cache.match(request));
    }
    const files = [];
    for await (const name of (await navigator.storage.getDirectory()).keys()) files.push(name);
    return {
      local: Object.fromEntries(Object.entries(localStorage)),
      session: sessionStorage.length,
      cookies: document.cookie,
      databases: (await indexedDB.databases()).map((d) => d.name),
      files,
      caches: caches_,
    };
  });
}
