// Pasted addresses as Chromium's own URL parser reads them (new URL() in a
// page): for every address it takes, the engine gives the site text of its
// host, from the address as pasted and from the browser's URL alike; for
// every address it refuses, none.
import { readFileSync } from 'node:fs';
import { test, expect } from '@playwright/test';

import { loadEngine } from '../../page/engine.mjs';
import { SITE_TABLE, SITE_VECTORS, WASM } from '../paths.mjs';
import { pastedAddresses } from '../pasted_addresses.mjs';
import { readSiteVectorFile } from '../vector_file.mjs';

// Each address's href by Chromium's own parser, or null where it refuses it.
const parsedByChromium = (page, addresses) =>
  page.evaluate((list) => list.map((address) => {
    try {
      return new URL(address).href;
    } catch {
      return null;
    }
  }), addresses);

test('pasted addresses give the site text of the host Chromium parses, and none where it refuses the address', async ({ page }) => {
  const engine = loadEngine(readFileSync(WASM));
  const table = readFileSync(SITE_TABLE);
  const addresses = pastedAddresses(20260103, 600);
  await page.goto('about:blank');
  const parsed = await parsedByChromium(page, addresses);
  let taken = 0;
  for (const [i, href] of parsed.entries()) {
    const answer = engine.siteText(addresses[i], table);
    if (href === null) {
      expect(answer.error, `${JSON.stringify(addresses[i])}: Chromium refuses it`).toBeTruthy();
      continue;
    }
    taken++;
    const fromBrowser = engine.siteText(href, table);
    expect(fromBrowser.text, href).toBeTruthy();
    expect(answer, `${JSON.stringify(addresses[i])}: ${href}`).toEqual(fromBrowser);
  }
  expect(taken).toBeGreaterThan(380);
  expect(addresses.length - taken).toBeGreaterThan(120);
});

// The frozen vectors' web addresses as Chromium parses them: the URL it
// makes of one it takes has the vector's site text, as the extension is
// given it; one it refuses has none. But for one: Chromium takes an IPv4
// part with a leading zero in an IPv6 address, which the URL Standard (and
// the rule, and Node) refuse.
const CHROMIUM_ALONE_TAKES = ['http://[::01.2.3.4]/'];

test('the frozen site vectors agree with Chromium', async ({ page }) => {
  const engine = loadEngine(readFileSync(WASM));
  const table = readFileSync(SITE_TABLE);
  const vectors = readSiteVectorFile(SITE_VECTORS).filter(
    (v) => /^https?:/i.test(v.address) && !CHROMIUM_ALONE_TAKES.includes(v.address),
  );
  await page.goto('about:blank');
  const parsed = await parsedByChromium(page, vectors.map((v) => v.address));
  let taken = 0;
  for (const [i, v] of vectors.entries()) {
    const expected = v.error === undefined ? { text: v.text } : { error: v.error };
    const where = `site vectors, line ${v.line} (${v.note}): ${JSON.stringify(v.address)}`;
    if (parsed[i] === null) {
      expect(v.error, `${where}: Chromium refuses it`).toBeTruthy();
      continue;
    }
    taken++;
    expect(engine.siteText(parsed[i], table), `${where}: ${parsed[i]}`).toEqual(expected);
  }
  expect(taken).toBeGreaterThan(150);
});
