// The listing's screenshots of the real extension (store.mjs: SHOTS) in
// headless Chromium, for a language: node extension/store/screenshots.mjs
// LANGUAGE (extension/store/screenshots.sh builds what it needs first).
// Writes extension/store/LANGUAGE/screenshots/, 1280 x 800 each.
//
// The popup is its own window, opened as a user opens it (the extension's
// action on the site's tab), for a page of the tests' sites under a
// real-looking name; the picture is that page with the popup's window
// where the browser puts it, at the right below the toolbar. The options
// page is its own tab. The browser's language is LANGUAGE's, so the
// extension speaks it where it has a catalogue of it.
import { chromium } from '@playwright/test';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { CHROMIUM_TREE, unpackedId } from '../tests/paths.mjs';
import { startSites } from '../tests/sites.mjs';
import { LANGUAGE_NAME, SCREENSHOT, SCREENSHOTS_DIR, SHOTS, STORE_DIR, shotFile } from './store.mjs';

const language = process.argv[2];
if (!LANGUAGE_NAME.test(language ?? '')) {
  console.error('usage: node extension/store/screenshots.mjs LANGUAGE (en, de, pt_BR, ...)');
  process.exit(2);
}
const bcp47 = language.replace('_', '-');
const id = unpackedId(CHROMIUM_TREE);
const extensionPage = (page) => `chrome-extension://${id}/${page}`;

const KEY_PHRASE = 'correct horse battery staple';
const { siteListText } = await import(pathToFileURL(join(CHROMIUM_TREE, 'site_memory.mjs')).href);
// The sites the options page shows, as a file the page imports.
const REMEMBERED = new Map([
  ['example.co.uk', { otherInfo: 'example.co.uk', login: 'alice', maxChars: 12, allowDigits: true, codePage: 1252 }],
  ['example.com', { otherInfo: 'example.com 2', login: 'alice@example.net', maxChars: 10, allowDigits: false, codePage: 1252 }],
  ['example.org', { otherInfo: 'example.org', login: 'alice', maxChars: 8, allowDigits: true, codePage: 1252 }],
  ['me.github.io', { otherInfo: 'me.github.io', login: '', maxChars: 16, allowDigits: true, codePage: 1252 }],
  ['example.net', { otherInfo: 'example.net', login: 'a.smith', maxChars: 14, allowDigits: true, codePage: 1252 }],
]);

// The sites' addresses without the test server's ports: every name of the
// standard ports is sent to the server's.
const address = (scheme, host, path) => `${scheme}://${host}${path}`;
const hostRules = ({ ports }) => `MAP *:443 127.0.0.1:${ports.https}, MAP *:80 127.0.0.1:${ports.http}`;

// The test sites' pages are bare forms; this makes them look like a sign-in page.
const SITE_STYLE = `
body { margin: 0; min-height: 100vh; display: flex; align-items: center; padding-left: 160px; box-sizing: border-box;
  font: 16px/1.4 "DejaVu Sans", sans-serif; background: #e9edf3; color: #1d2330; }
form { display: flex; flex-direction: column; gap: 18px; width: 340px; padding: 36px 40px; background: #fff;
  border-radius: 12px; box-shadow: 0 6px 24px rgb(20 30 50 / 15%); }
h1 { margin: 0 0 4px; font-size: 26px; }
label { display: flex; flex-direction: column; gap: 6px; font-weight: 600; }
input { font: inherit; font-weight: 400; padding: 10px 12px; border: 1px solid #aab3c2; border-radius: 6px; }
button { font: inherit; font-weight: 600; padding: 11px; border: 0; border-radius: 6px; background: #1f5fbf; color: #fff; }`;

async function sitePage(context, url) {
  const page = await context.newPage();
  await page.setViewportSize(SCREENSHOT);
  await page.goto(url);
  await page.addStyleTag({ content: SITE_STYLE });
  await page.locator('form').evaluate((form) => form.prepend(Object.assign(document.createElement('h1'), { textContent: document.title })));
  return page;
}

// The popup's window for `site`, opened by the extension's action on its tab.
async function openPopup(context, cdp, site) {
  await site.bringToFront();
  const tab = (await cdp.send('Target.getTargets', { filter: [{ type: 'tab' }] })).targetInfos.find((t) => t.url === site.url());
  const opened = context.waitForEvent('page', { predicate: (p) => p.url().startsWith(`${extensionPage('popup.html')}?tab=`), timeout: 10_000 });
  await cdp.send('Extensions.triggerAction', { id, targetId: tab.targetId });
  const popup = await opened;
  await popup.waitForFunction(() => document.documentElement.dataset.state === 'ready', null, { timeout: 10_000 });
  // Headless, no window has the focus, so the action's page stays open.
  for (const action of (await cdp.send('Target.getTargets')).targetInfos.filter((t) => t.url === extensionPage('action.html')))
    await cdp.send('Target.closeTarget', { targetId: action.targetId }).catch(() => {});
  return popup;
}

// By the controls' ids, not their labels: the popup may speak another language.
async function createPassword(popup, login) {
  await popup.locator('#login').fill(login);
  await popup.locator('#key-phrase').fill(KEY_PHRASE);
  await popup.locator('#create').click();
  await popup.waitForFunction(() => document.getElementById('password').value !== '', null, { timeout: 10_000 });
  // The key phrase's check, shown once typing pauses.
  await popup.locator('#key-phrase-check[role="img"]').waitFor({ timeout: 10_000 });
}

// The site's page with the popup's window over it, at the right below the toolbar.
async function composed(context, site, popup, dark) {
  // Once the window has grown to what the popup shows (a message makes it taller), and drawn that.
  await popup.waitForFunction(() => document.body.scrollHeight <= innerHeight, null, { timeout: 10_000 });
  await popup.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));
  const [backdrop, window] = await Promise.all([site, popup].map((page) => page.screenshot({ animations: 'disabled' })));
  const page = await context.newPage();
  await page.setViewportSize(SCREENSHOT);
  const frame = dark ? 'rgb(255 255 255 / 25%)' : 'rgb(0 0 0 / 30%)';
  await page.setContent(`<body style="margin:0;background:url(data:image/png;base64,${backdrop.toString('base64')})">
<img src="data:image/png;base64,${window.toString('base64')}" style="position:absolute;top:16px;right:24px;border:1px solid ${frame};box-shadow:0 10px 36px rgb(0 0 0 / 40%)">`);
  await page.locator('img').evaluate((img) => img.decode());
  const picture = await page.screenshot();
  await page.close();
  return picture;
}

const SCENES = {
  'sign-in': { dark: false, async take({ context, cdp }) {
    const site = await sitePage(context, address('https', 'login.example.co.uk', '/login'));
    const popup = await openPopup(context, cdp, site);
    await createPassword(popup, 'alice');
    return composed(context, site, popup, false);
  } },
  'sign-up-dark': { dark: true, async take({ context, cdp }) {
    const site = await sitePage(context, address('https', 'www.example.com', '/signup'));
    const popup = await openPopup(context, cdp, site);
    await createPassword(popup, 'alice@example.net');
    return composed(context, site, popup, true);
  } },
  // A look-alike of example.co.uk that gets its password: Enter in the key phrase.
  'look-alike': { dark: false, async take({ context, cdp }) {
    const site = await sitePage(context, address('https', 'login.exampleco.uk', '/login'));
    const popup = await openPopup(context, cdp, site);
    await popup.locator('#login').fill('alice');
    await popup.locator('#key-phrase').fill(KEY_PHRASE);
    await popup.locator('#key-phrase').press('Enter');
    await popup.waitForFunction(() => document.getElementById('fill-status').textContent !== '', null, { timeout: 10_000 });
    await popup.locator('#key-phrase-check[role="img"]').waitFor({ timeout: 10_000 });
    return composed(context, site, popup, false);
  } },
  'not-secure': { dark: false, async take({ context, cdp }) {
    const site = await sitePage(context, address('http', 'shop.example.com', '/login'));
    const popup = await openPopup(context, cdp, site);
    await createPassword(popup, 'alice');
    await popup.locator('#fill').click();
    await popup.waitForFunction(() => document.getElementById('fill-status').textContent !== '', null, { timeout: 10_000 });
    return composed(context, site, popup, false);
  } },
  sites: { dark: false, take: ({ context }) => optionsPage(context) },
};

async function optionsPage(context) {
  const page = await context.newPage();
  await page.setViewportSize(SCREENSHOT);
  await page.goto(extensionPage('options.html'));
  await page.locator('#import').setInputFiles({ name: 'mirrowin-sites.json', mimeType: 'application/json', buffer: Buffer.from(siteListText(REMEMBERED)) });
  await page.locator('#sites tbody tr').nth(REMEMBERED.size - 1).waitFor({ timeout: 10_000 });
  // The list as a later visit shows it, without the import's message.
  await page.reload();
  await page.locator('#sites tbody tr').nth(REMEMBERED.size - 1).waitFor({ timeout: 10_000 });
  return page.screenshot({ animations: 'disabled' });
}

const unknown = SHOTS.filter((shot) => !SCENES[shot]);
if (unknown.length) throw new Error(`no scene for the screenshots ${unknown.join(', ')}`);

const out = join(STORE_DIR, language, SCREENSHOTS_DIR);
mkdirSync(out, { recursive: true });
const sites = await startSites();
try {
  for (const dark of [false, true]) {
    const profile = mkdtempSync(join(tmpdir(), 'mirrowin-store-'));
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: process.env.MIRROWIN_CHROMIUM ?? '/usr/bin/chromium',
      headless: true,
      viewport: null,
      locale: bcp47,
      colorScheme: dark ? 'dark' : 'light',
      ignoreHTTPSErrors: true,
      args: [`--disable-extensions-except=${CHROMIUM_TREE}`, `--load-extension=${CHROMIUM_TREE}`, `--host-resolver-rules=${hostRules(sites)}`,
        '--enable-unsafe-extension-debugging', '--ignore-certificate-errors', `--lang=${bcp47}`, '--hide-scrollbars'],
    });
    try {
      const cdp = await context.browser().newBrowserCDPSession();
      for (const shot of SHOTS.filter((s) => SCENES[s].dark === dark)) {
        const png = await SCENES[shot].take({ context, cdp });
        writeFileSync(join(out, shotFile(shot)), png);
        console.log(`wrote extension/store/${language}/${SCREENSHOTS_DIR}/${shotFile(shot)}`);
      }
    } finally {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    }
  }
} finally {
  await sites.close();
}
