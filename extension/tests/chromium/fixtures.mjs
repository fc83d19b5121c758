// What the Chromium tests share: the test sites, a browser of its own for
// each test with the unpacked extension loaded (a persistent context: only
// those load extensions), and the popup opened on a site's tab.
//
// How a test opens the popup: as the user does, by running the extension's
// action on the site's tab (DevTools' Extensions.triggerAction, as a click
// on the toolbar button), which gives the extension that tab (activeTab)
// and opens the action's page; that opens the popup in a window of its own,
// for that tab, and the test drives that window's page.
import { test as base, expect, chromium } from '@playwright/test';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { CHROMIUM_TREE, unpackedId } from '../paths.mjs';
import { HOST_RULES, startSites } from '../sites.mjs';

export { expect };
export const EXTENSION_ID = unpackedId(CHROMIUM_TREE);
export const POPUP_URL = `chrome-extension://${EXTENSION_ID}/popup.html`;
export const ACTION_URL = `chrome-extension://${EXTENSION_ID}/action.html`;
export const OPTIONS_URL = `chrome-extension://${EXTENSION_ID}/options.html`;

export function popupForm(popup) {
  return {
    keyPhrase: popup.getByLabel('Key Phrase', { exact: true }),
    otherInfo: popup.getByLabel('Other information (optional)', { exact: true }),
    login: popup.getByLabel('Login (Optional)', { exact: true }),
    password: popup.getByLabel('Password', { exact: true }),
    copy: popup.getByRole('button', { name: 'Copy', exact: true }),
    maxChars: popup.getByRole('spinbutton', { name: 'Max Chars', exact: true }),
    allowDigits: popup.getByRole('checkbox', { name: 'Allow Digits', exact: true }),
    codePage: popup.getByLabel('Code page', { exact: true }),
    create: popup.getByRole('button', { name: 'Create Password...', exact: true }),
    fill: popup.getByRole('button', { name: 'Fill', exact: true }),
    forget: popup.getByRole('button', { name: 'Forget this site', exact: true }),
    insecure: popup.getByRole('checkbox', { name: 'Fill it although it is not secure (http)' }),
    alert: popup.getByRole('alert'),
    fillStatus: popup.locator('#fill-status'),
  };
}

export const test = base.extend({
  sites: [
    async ({}, use) => {
      const sites = await startSites();
      await use(sites);
      await sites.close();
    },
    { scope: 'worker' },
  ],
  context: async ({ colorScheme, viewport }, use) => {
    const profile = mkdtempSync(join(tmpdir(), 'mirrowin-chromium-'));
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: process.env.MIRROWIN_CHROMIUM ?? '/usr/bin/chromium',
      headless: true,
      colorScheme,
      viewport,
      ignoreHTTPSErrors: true,
      args: [
        `--disable-extensions-except=${CHROMIUM_TREE}`,
        `--load-extension=${CHROMIUM_TREE}`,
        `--host-resolver-rules=${HOST_RULES}`,
        '--enable-unsafe-extension-debugging',
        '--ignore-certificate-errors',
      ],
    });
    context.faults = [];
    context.on('weberror', (error) => context.faults.push(`page error: ${error.error().message}`));
    await use(context);
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  },
  page: async ({ context }, use) => {
    await use(context.pages()[0] ?? (await context.newPage()));
  },
  // Opens the popup on `site` (a page of the context) and waits until it can derive.
  openPopup: async ({ context }, use) => {
    const browser = await context.browser().newBrowserCDPSession();
    await use(async (site) => {
      await site.bringToFront();
      const tabs = (await browser.send('Target.getTargets', { filter: [{ type: 'tab' }] })).targetInfos;
      const tab = tabs.find((t) => t.url === site.url());
      if (!tab) throw new Error(`no tab for ${site.url()}`);
      const opened = context.waitForEvent('page', { predicate: (p) => p.url().startsWith(`${POPUP_URL}?tab=`), timeout: 10_000 });
      await browser.send('Extensions.triggerAction', { id: EXTENSION_ID, targetId: tab.targetId });
      const popup = await opened;
      await expect(popup.locator('html')).toHaveAttribute('data-state', 'ready', { timeout: 10_000 });
      // A headless browser gives no window the focus, so the action's page
      // may not close by itself; a second press of the button would close it.
      for (const real of (await browser.send('Target.getTargets')).targetInfos.filter((t) => t.url === ACTION_URL))
        await browser.send('Target.closeTarget', { targetId: real.targetId }).catch(() => {});
      return popup;
    });
    await browser.detach().catch(() => {});
  },
});

// Presses "Create Password..." by `how` and returns the password once shown.
export async function press(popup, how) {
  const form = popupForm(popup);
  await form.password.evaluate((field) => (field.value = '(pending)'));
  await how();
  await expect(form.password).not.toHaveValue('(pending)');
  return form.password.inputValue();
}
