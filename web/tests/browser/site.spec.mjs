// The installable site, served on 127.0.0.1: installable; offline once
// loaded; replaced whole by a new build, which the page announces; never
// keeping anything typed; and on a phone, used by taps.
import AxeBuilder from '@axe-core/playwright';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test, expect, cacheOf, formOf, everythingKept, expectExamplePassword, workerBuild, WITH_DIGITS } from './site_fixtures.mjs';
import { expectFrozenPasswords, press, SECRETS, sessionWithSecrets } from './fixtures.mjs';
import { SITE, TEST_DATA } from '../paths.mjs';
import { readVectorFile } from '../vector_file.mjs';

const siteFiles = (dir) => Object.keys(workerBuild(dir).files);
const cachedUrls = (site, dir) => siteFiles(dir).map((path) => new URL(path, site.url).href).sort();

test('Chromium finds the site installable, with its icons, and the home screen tags iOS reads', async ({ newAppContext, openApp }) => {
  const { context, page } = await newAppContext();
  await openApp(page);
  const cdp = await context.newCDPSession(page);
  expect((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors).toEqual([]);
  const { url, errors, data } = await cdp.send('Page.getAppManifest');
  expect(errors).toEqual([]);
  const manifest = JSON.parse(data);
  expect(manifest).toMatchObject({ name: 'Mirrowin', short_name: 'Mirrowin', start_url: './', scope: './', display: 'standalone' });
  expect(manifest.theme_color).toMatch(/^#[0-9a-f]{6}$/);
  // What the page is, as the line under its title says it.
  expect(manifest.description).toBe(await page.locator('h1 + p').textContent());
  expect(manifest.icons.map((i) => `${i.sizes} ${i.purpose}`).sort()).toEqual(['192x192 any', '512x512 any', '512x512 maskable']);

  // Every icon decodes at the size it is given as, under the page's policy.
  const icons = [
    ...manifest.icons.map((icon) => [new URL(icon.src, url).href, Number(icon.sizes.split('x')[0])]),
    [await page.locator('link[rel="apple-touch-icon"]').evaluate((link) => link.href), 180],
  ];
  for (const [src, size] of icons) {
    const drawn = await page.evaluate(
      (source) =>
        new Promise((resolve, reject) => {
          const image = new Image();
          image.onload = () => resolve([image.naturalWidth, image.naturalHeight]);
          image.onerror = () => reject(new Error(`${source} did not load`));
          image.src = source;
        }),
      src,
    );
    expect(drawn, src).toEqual([size, size]);
  }
  const meta = (name) => page.locator(`meta[name="${name}"]`).getAttribute('content');
  expect(await meta('apple-mobile-web-app-title')).toBe('Mirrowin');
  expect(await meta('apple-mobile-web-app-capable')).toBe('yes');
  expect(await meta('mobile-web-app-capable')).toBe('yes');
  expect(await meta('apple-mobile-web-app-status-bar-style')).toBe('default');
  expect(await page.locator('meta[name="theme-color"]').count()).toBe(2);
});

test('offline, with the server stopped, a reload shows the app from its cache, and it gives the frozen passwords', async ({ newAppContext, openApp, site }) => {
  const { context, page } = await newAppContext();
  await openApp(page);
  await site.stop();
  await context.setOffline(true);
  const answers = [];
  page.on('response', (response) => answers.push([response.url(), response.fromServiceWorker()]));
  const response = await page.reload();
  expect(response.fromServiceWorker()).toBe(true);
  const form = formOf(page);
  await expect(page.locator('html')).toHaveAttribute('data-state', 'ready');
  expect(answers.length).toBeGreaterThanOrEqual(3);
  expect(answers.filter(([, fromWorker]) => !fromWorker)).toEqual([]);
  // The start page also by its file name, with a query a link may give it,
  // and by the folder's address without its last slash.
  const folder = site.url.slice(0, -1);
  for (const [address, shown] of [
    [`${site.url}index.html`, `${site.url}index.html`],
    [`${site.url}?source=home-screen`, `${site.url}?source=home-screen`],
    [folder, site.url],
    [`${folder}?source=home-screen`, `${site.url}?source=home-screen`],
  ]) {
    expect((await page.goto(address)).fromServiceWorker(), address).toBe(true);
    await expect(page).toHaveURL(shown);
    await expect(page.locator('html')).toHaveAttribute('data-state', 'ready');
  }

  const vectors = readVectorFile(join(TEST_DATA, 'vectors.tsv'));
  for (const codePage of [1252, 932]) {
    await form.codePage.selectOption(String(codePage));
    await expectFrozenPasswords(page, form, vectors.filter((v) => v.codePage === codePage), `code page ${codePage}, offline`);
  }
});

test('a new build takes over: the open page says so, the next load is the new one, and only its files are kept', async ({ buildChangedSite, newAppContext, openApp, site }) => {
  const next = buildChangedSite((html) => html.replace('<title>Mirrowin</title>', '<title>Mirrowin next</title>'));
  const before = cacheOf(site.url, SITE);
  const after = cacheOf(site.url, next);
  expect(after).not.toBe(before);

  const { page } = await newAppContext();
  await openApp(page);
  site.serve(next);
  // The browser looks for a new worker when the app is loaded; this load is still the old version's.
  await page.reload();
  await expect(page).toHaveTitle('Mirrowin');
  const notice = page.getByRole('status').filter({ hasText: 'A new version of Mirrowin is ready' });
  await expect(notice).toHaveText('A new version of Mirrowin is ready: it is used when the page is loaded again.Reload now');
  expect((await new AxeBuilder({ page }).analyze()).violations).toEqual([]);

  const kept = await everythingKept(page);
  expect(Object.keys(kept.caches)).toEqual([after]);
  expect(Object.keys(kept.caches[after]).sort()).toEqual(cachedUrls(site, next));

  await page.getByRole('button', { name: 'Reload now' }).click();
  await expect(page).toHaveTitle('Mirrowin next');
  await expect(page.locator('html')).toHaveAttribute('data-state', 'ready');
  await expect(notice).toHaveCount(0);
  await expectExamplePassword(page);
});

test('a new build whose files do not match it is not installed: the old version stays, whole', async ({ buildChangedSite, newAppContext, openApp, site }) => {
  const broken = buildChangedSite((html) => html.replace('<title>Mirrowin</title>', '<title>Mirrowin broken</title>'));
  // As a host might serve it half copied: the worker of the new build, the page of another.
  const index = join(broken, 'index.html');
  writeFileSync(index, `${readFileSync(index, 'utf8')}<!-- another build -->\n`);

  const { page } = await newAppContext();
  await openApp(page);
  site.serve(broken);
  const outcome = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const settled = new Promise((resolve) =>
      registration.addEventListener('updatefound', () => {
        const worker = registration.installing;
        worker.addEventListener('statechange', () => ['activated', 'redundant'].includes(worker.state) && resolve(worker.state));
      }),
    );
    await registration.update();
    return settled;
  });
  expect(outcome).toBe('redundant');
  const kept = await everythingKept(page);
  expect(Object.keys(kept.caches)).toEqual([cacheOf(site.url, SITE)]);
  expect(Object.keys(kept.caches[cacheOf(site.url, SITE)]).sort()).toEqual(cachedUrls(site, SITE));
  await page.reload();
  await expect(page).toHaveTitle('Mirrowin');
  await expect(page.getByRole('status').filter({ hasText: 'new version' })).toHaveCount(0);
});

test('after a session nothing typed is kept: not in any storage of the origin, its cache, or the browser profile', async ({ newAppContext, openApp, site }) => {
  const { context, page, profile } = await newAppContext({ permissions: ['clipboard-read', 'clipboard-write'] });
  const form = await openApp(page);
  const password = await sessionWithSecrets(page, form);
  await expect(form.status).toHaveText('Copied.');
  await page.reload();
  await expect(page.locator('html')).toHaveAttribute('data-state', 'ready');

  const kept = await everythingKept(page);
  expect({ ...kept, caches: Object.keys(kept.caches) }).toEqual({
    local: { 'mirrowin.maxChars': '12', 'mirrowin.allowDigits': '1', 'mirrowin.codePage': '1251' },
    session: 0,
    cookies: '',
    databases: [],
    files: [],
    caches: [cacheOf(site.url, SITE)],
  });
  // The cache holds the build's own files, byte for byte, and nothing else.
  const { files } = workerBuild(SITE);
  expect(kept.caches[cacheOf(site.url, SITE)]).toEqual(Object.fromEntries(Object.entries(files).map(([path, hash]) => [new URL(path, site.url).href, hash])));

  // Nor anywhere in the profile once the browser has written it out and closed.
  await context.close();
  const needles = [...Object.values(SECRETS), password].flatMap((text) => [Buffer.from(text, 'utf8'), Buffer.from(text, 'utf16le')]);
  const found = [];
  for (const entry of readdirSync(profile, { recursive: true, withFileTypes: true })) {
    if (!entry.isFile()) continue;
    const file = join(entry.parentPath ?? entry.path, entry.name);
    const bytes = readFileSync(file);
    for (const needle of needles) if (bytes.includes(needle)) found.push(`${file}: ${needle.toString('latin1')}`);
  }
  expect(found).toEqual([]);
});

const PHONE = { viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

test('on a phone every control works by taps, nothing scrolls sideways, and every target takes a finger', async ({ newAppContext, openApp }) => {
  const { page } = await newAppContext({ ...PHONE, permissions: ['clipboard-read', 'clipboard-write'] });
  const form = await openApp(page);
  await form.keyPhrase.tap();
  await expect(form.keyPhrase).toBeFocused();
  await page.keyboard.insertText('correct horse battery staple');
  await form.showKeyPhrase.tap();
  await expect(form.keyPhrase).toHaveAttribute('type', 'text');
  await form.otherInfo.tap();
  await page.keyboard.insertText('example.com');
  await form.login.tap();
  await page.keyboard.insertText('alice');
  const [minus, plus] = [page.locator('[data-step="-1"]'), page.locator('[data-step="1"]')];
  for (let i = 0; i < 9; i++) await plus.tap();
  await expect(form.maxChars).toHaveValue('16');
  await minus.tap();
  await expect(form.maxChars).toHaveValue('15');
  await form.allowDigits.tap();
  await expect(form.allowDigits).toBeChecked();
  await page.getByText('Allow Digits', { exact: true }).tap();
  await expect(form.allowDigits).not.toBeChecked();
  await page.getByText('Allow Digits', { exact: true }).tap();
  await form.codePage.tap();
  await expect(form.codePage).toBeFocused();
  await form.codePage.selectOption('1251');
  expect(await press(page, () => form.create.tap())).toBe(WITH_DIGITS.slice(0, 15));
  await form.copy.tap();
  await expect(form.status).toHaveText('Copied.');
  expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(WITH_DIGITS.slice(0, 15));

  const sizes = await page.evaluate(() => ({ scroll: document.documentElement.scrollWidth, client: document.documentElement.clientWidth }));
  expect(sizes.scroll, 'sideways scrolling').toBeLessThanOrEqual(sizes.client);
  // Every target at least 24 by 24 CSS pixels, and every text field at 16
  // pixels or more, which phones do not zoom into on focus.
  const targets = await page.locator('input, select, button, a').evaluateAll((elements) =>
    elements.map((e) => {
      const box = e.getBoundingClientRect();
      return { target: e.id || e.dataset.step || e.textContent, width: box.width, height: box.height, font: parseFloat(getComputedStyle(e).fontSize), tag: e.tagName, type: e.type };
    }),
  );
  expect(targets.length).toBeGreaterThanOrEqual(13);
  for (const { target, width, height } of targets) expect([target, width >= 24 && height >= 24]).toEqual([target, true]);
  for (const { target, font, tag, type } of targets)
    if (tag === 'SELECT' || (tag === 'INPUT' && type !== 'checkbox')) expect([target, font >= 16]).toEqual([target, true]);
  // Zooming stays the user's.
  expect(await page.locator('meta[name="viewport"]').getAttribute('content')).not.toMatch(/user-scalable|maximum-scale/);
});

for (const colorScheme of ['light', 'dark']) {
  test(`on a phone axe finds no accessibility violation, ${colorScheme}`, async ({ newAppContext, openApp }) => {
    const { page } = await newAppContext({ ...PHONE, colorScheme });
    const form = await openApp(page);
    expect((await new AxeBuilder({ page }).analyze()).violations).toEqual([]);
    await form.keyPhrase.fill('correct horse battery staple');
    await form.login.fill('Жанна');
    await press(page, () => form.create.tap()); // a refusal
    expect((await new AxeBuilder({ page }).analyze()).violations).toEqual([]);
    await form.login.fill('alice');
    await press(page, () => form.create.tap());
    const after = await new AxeBuilder({ page }).analyze();
    expect(after.violations).toEqual([]);
    expect(after.passes.length).toBeGreaterThan(10);
  });
}
