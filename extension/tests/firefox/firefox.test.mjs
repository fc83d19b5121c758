// The extension in Debian's Firefox ESR, headless, driven by puppeteer-core
// over WebDriver BiDi: the popup on the sites' tabs, the site's text, its
// passwords (mirrowin-cli's), filling, and where it must not fill.
//
// The popup is opened as in Chromium's tests: the extension's action is run
// on the site's tab by the browser's own code (the toolbar button's, from
// the browser window's privileged scope, which --remote-allow-system-access
// opens to the test), which gives the extension that tab (activeTab); the
// test closes the real popup and opens the same page in a background tab,
// where it can be driven. Its code finds the site's tab as in real use.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import puppeteer from 'puppeteer-core';
import { CLI, FIREFOX_TREE } from '../paths.mjs';
import { startSites } from '../sites.mjs';

const GECKO_ID = 'mirrowin@mirrowin.example.com';
const UUID = '5d1e8f2a-1c3b-4e5f-9a7b-0c1d2e3f4a5b';
const POPUP_URL = `moz-extension://${UUID}/popup.html`;
const PHRASE = 'QUIET #7 ZEBRA!';

let browser;
let sites;
let sitePage; // the tab the sites open in, selected throughout
let chromeScope;
const home = mkdtempSync(join(tmpdir(), 'mirrowin-firefox-'));

before(async () => {
  sites = await startSites();
  process.env.TMPDIR = home; // Firefox's temporary profile goes here, and with it
  browser = await puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: process.env.MIRROWIN_FIREFOX ?? '/usr/bin/firefox-esr',
    headless: true,
    acceptInsecureCerts: true,
    args: ['--remote-allow-system-access'],
    extraPrefsFirefox: {
      'extensions.webextensions.uuids': JSON.stringify({ [GECKO_ID]: UUID }),
      // Every name the tests use is the test server: nothing leaves the machine.
      'network.dns.forceResolve': '127.0.0.1',
    },
    // The window's own size: setting one on each new tab costs a second.
    defaultViewport: null,
    timeout: 60_000,
  });
  await browser.installExtension(FIREFOX_TREE);
  [sitePage] = await browser.pages();
  const tree = await browser.connection.send('browsingContext.getTree', { 'moz:scope': 'chrome' });
  chromeScope = tree.result.contexts.find((c) => c.url === 'chrome://browser/content/browser.xhtml').context;
});

after(async () => {
  await browser?.close();
  await sites?.close();
  rmSync(home, { recursive: true, force: true });
});

// Runs `expression` (an async function's source) in the browser window's privileged scope.
async function inBrowserWindow(expression) {
  const { result } = await browser.connection.send('script.evaluate', {
    expression: `(${expression})()`,
    target: { context: chromeScope },
    awaitPromise: true,
    resultOwnership: 'none',
  });
  if (result.type !== 'success') throw new Error(JSON.stringify(result.exceptionDetails?.text ?? result));
  return result.result.value;
}

// The site's page in the selected tab, the popup opened on it.
async function openPopup(url) {
  const site = sitePage;
  await site.goto(url);
  await inBrowserWindow(`async () => {
    const { ExtensionParent } = ChromeUtils.importESModule('resource://gre/modules/ExtensionParent.sys.mjs');
    const extension = WebExtensionPolicy.getByID(${JSON.stringify(GECKO_ID)}).extension;
    await ExtensionParent.apiManager.global.browserActionFor(extension).triggerAction(window);
  }`);
  // The action's page opens the popup in a window of its own, which
  // WebDriver BiDi lists but never announces: the test takes its address
  // (which names the site's tab), closes it and opens the same page in a
  // tab made through BiDi, where it can be driven.
  let address;
  for (let waited = 0; !address; waited += 50) {
    if (waited > 20_000) throw new Error('the action opened no popup window');
    await new Promise((resolve) => setTimeout(resolve, 50));
    const { result } = await browser.connection.send('browsingContext.getTree', {});
    const window = result.contexts.find((c) => c.url.startsWith(`${POPUP_URL}?tab=`));
    if (window) {
      address = window.url;
      await inBrowserWindow(`async () => {
        const extension = WebExtensionPolicy.getByID(${JSON.stringify(GECKO_ID)}).extension;
        if (!extension.tabManager.hasActiveTabPermission(gBrowser.selectedTab)) throw new Error('the action gave no activeTab');
        // A headless browser gives no window the focus, so the action's page
        // may not close by itself; a second press of the button would close it.
        for (const panel of document.querySelectorAll('panel')) if (panel.state === 'open') panel.hidePopup();
      }`);
      await browser.connection.send('browsingContext.close', { context: window.context });
    }
  }
  const popup = await browser.newPage({ background: true });
  await inBrowserWindow(`async () => {
    const blank = gBrowser.tabs.filter((tab) => tab !== gBrowser.selectedTab && tab.linkedBrowser.currentURI.spec === 'about:blank');
    if (blank.length !== 1) throw new Error(blank.length + ' blank tabs');
    blank[0].linkedBrowser.fixupAndLoadURIString(${JSON.stringify(address)}, { triggeringPrincipal: Services.scriptSecurityManager.getSystemPrincipal() });
  }`);
  const state = () => popup.evaluate(() => document.documentElement.dataset.state).catch(() => undefined);
  for (let waited = 0; (await state()) !== 'ready'; waited += 100) {
    if (waited > 20_000) throw new Error('the popup did not get ready');
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return { site, popup };
}

// Types the texts into the popup's fields as a user leaves them, presses
// "Create Password..." and returns what the popup then shows.
const create = (popup, texts) =>
  popup.evaluate(async (texts) => {
    const put = (id, value) => {
      const field = document.getElementById(id);
      field.value = value;
      field.dispatchEvent(new Event('input', { bubbles: true }));
    };
    for (const [id, value] of Object.entries(texts)) put(id, value);
    const password = document.getElementById('password');
    password.value = '(pending)';
    document.getElementById('create').click();
    for (let waited = 0; password.value === '(pending)'; waited += 10) {
      if (waited > 5000) throw new Error('no answer');
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
    return password.value;
  }, texts);

const fillStatus = (popup) => popup.evaluate(() => document.getElementById('fill-status').textContent);
const value = (page, selector) => page.evaluate((s) => document.querySelector(s).value, selector);

// Presses Fill; whether the popup then closed (its tab is gone within 1.5 s).
async function pressFill(popup) {
  await popup.evaluate(() => setTimeout(() => document.getElementById('fill').click()));
  for (let waited = 0; waited < 1500; waited += 100) {
    await new Promise((resolve) => setTimeout(resolve, 100));
    const gone = await popup.evaluate(() => false).catch((error) => /no such frame|not found|closed/i.test(error.message));
    if (gone) return true;
  }
  return false;
}

describe('the extension in Firefox', () => {
  test("Other information holds the site's text of the tab's address", async () => {
    for (const [url, text] of [
      [sites.https('login.example.co.uk', '/login'), 'example.co.uk'],
      [sites.https('me.github.io', '/login'), 'me.github.io'],
      [sites.http('127.0.0.1', '/login'), '127.0.0.1'],
      [sites.http('localhost', '/login'), 'localhost'],
      [sites.https('www.münchen.de', '/login'), 'münchen.de'],
    ]) {
      const { popup } = await openPopup(url);
      assert.equal(await popup.evaluate(() => document.getElementById('other-info').value), text, url);
      await popup.close();
    }
  });

  test('the browser gives the popup its shortcut, Alt+Shift+M', async () => {
    const { popup } = await openPopup(sites.https('login.example.co.uk', '/login'));
    const commands = await popup.evaluate(() => browser.commands.getAll());
    assert.equal(commands.find((c) => c.name === '_execute_action')?.shortcut, 'Alt+Shift+M');
    await popup.close();
  });

  test("the popup's password is mirrowin-cli's, and Fill puts it and the login into the login form, then closes", async () => {
    const { site, popup } = await openPopup(sites.https('login.example.co.uk', '/login'));
    assert.equal(await popup.evaluate(() => document.activeElement.id), 'key-phrase');
    const password = await create(popup, { 'key-phrase': PHRASE, 'other-info': 'example.co.uk', login: 'alice', 'max-chars': '12' });
    const cli = execFileSync(CLI, ['--other-info', 'example.co.uk', '--login', 'alice', '--max-chars', '12', '--no-digits'], {
      input: `${PHRASE}\n`, env: { ...process.env, XDG_CONFIG_HOME: home }, encoding: 'utf8', timeout: 30_000,
    }).trim();
    assert.equal(password, cli);
    assert.equal(await pressFill(popup), true, 'the popup closes');
    assert.equal(await value(site, '#pass'), password);
    assert.equal(await value(site, '#user'), 'alice');
  });

  test('a sign-up form gets the password twice; a controlled field gets it from its input event', async () => {
    let { site, popup } = await openPopup(sites.https('me.github.io', '/signup'));
    const password = await create(popup, { 'key-phrase': PHRASE });
    await pressFill(popup);
    assert.deepEqual([await value(site, '#pass'), await value(site, '#again')], [password, password]);
    ({ site, popup } = await openPopup(sites.https('me.github.io', '/controlled')));
    const second = await create(popup, { 'key-phrase': PHRASE });
    await pressFill(popup);
    assert.equal(await site.evaluate(() => document.getElementById('state').textContent), second);
  });

  test('a login in a frame of another site, an http page unconfirmed and a tab that navigated are not filled', async () => {
    let { site, popup } = await openPopup(sites.https('www.example.com', '/framed'));
    await create(popup, { 'key-phrase': PHRASE });
    assert.equal(await pressFill(popup), false);
    assert.equal(await fillStatus(popup), 'This page has no password field to fill; copy the password instead.');
    await popup.close();

    ({ site, popup } = await openPopup(sites.http('shop.example.com', '/login')));
    await create(popup, { 'key-phrase': PHRASE });
    assert.equal(await pressFill(popup), false);
    assert.match(await fillStatus(popup), /^This page is not secure \(http\)/);
    assert.equal(await value(site, '#pass'), '');
    await popup.evaluate(() => document.getElementById('fill-insecure').click());
    assert.equal(await pressFill(popup), true);
    assert.match(await value(site, '#pass'), /^[a-z]{8,16}$/);

    ({ site, popup } = await openPopup(sites.https('login.example.co.uk', '/login')));
    await create(popup, { 'key-phrase': PHRASE });
    await site.goto(sites.https('evil.example.net', '/login'));
    assert.equal(await pressFill(popup), false);
    assert.match(await fillStatus(popup), /^The tab has left the page this window was opened on/);
    assert.equal(await value(site, '#pass'), '');
    await popup.close();
  });
});
