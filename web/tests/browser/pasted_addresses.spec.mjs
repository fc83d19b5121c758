// Pasted addresses as Chromium's own URL parser reads them (new URL() in a
// page): for every address it takes, the engine gives the site text of its
// host, from the address as pasted and from the browser's URL alike.
import { readFileSync } from 'node:fs';
import { test, expect } from '@playwright/test';

import { loadEngine } from '../../page/engine.mjs';
import { SITE_TABLE, WASM } from '../paths.mjs';
import { pastedAddresses } from '../pasted_addresses.mjs';

test('pasted addresses give the site text of the host Chromium parses', async ({ page }) => {
  const engine = loadEngine(readFileSync(WASM));
  const table = readFileSync(SITE_TABLE);
  const addresses = pastedAddresses(20260103, 600);
  await page.goto('about:blank');
  const parsed = await page.evaluate((list) => list.map((address) => {
    try {
      return new URL(address).href;
    } catch {
      return null;
    }
  }), addresses);
  let taken = 0;
  for (const [i, href] of parsed.entries()) {
    if (href === null) continue;
    taken++;
    const fromBrowser = engine.siteText(href, table);
    expect(fromBrowser.text, href).toBeTruthy();
    expect(engine.siteText(addresses[i], table), `${JSON.stringify(addresses[i])}: ${href}`).toEqual(fromBrowser);
  }
  expect(taken).toBeGreaterThan(400);
});
