// The extension's performance, as a benchmark (not a test), after
// extension/build.sh:   cd extension && npm ci && npm run bench
// (or: node extension/bench/popup-ready.mjs [RUNS])
// - the sizes of both packages;
// - the extension's action on a site's tab to its popup's window ready to
//   derive, against the same popup built without engine and tables
//   (build.mjs --bare), as the ratio of
//   the medians of RUNS openings each (20), taken in turn in one browser, one run;
// - a press of Enter in the key phrase to the password in the site's
//   password field, as a share of one frame (1/60 s), the median of RUNS.
import { chromium } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { CHROMIUM_TREE, GENERATED, ROOT, TREES, unpackedId } from '../tests/paths.mjs';
import { HOST_RULES, startSites } from '../tests/sites.mjs';

const runs = Number(process.argv[2] ?? 20);
const version = JSON.parse(readFileSync(join(CHROMIUM_TREE, 'manifest.json'), 'utf8')).version;
const bareTrees = join(TREES, 'bench-bare');
execFileSync('node', [join(ROOT, 'extension', 'build.mjs'), '--bare', '--generated', GENERATED, '--version', version, '--out', bareTrees], { stdio: 'ignore', timeout: 60_000 });
const bare = join(bareTrees, 'chromium');

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

for (const name of readdirSync(TREES).filter((n) => /\.(zip|xpi)$/.test(n) && n.includes(version)))
  console.log(`${name}: ${statSync(join(TREES, name)).size} bytes`);

const sites = await startSites();
const context = await chromium.launchPersistentContext('', {
  executablePath: process.env.MIRROWIN_CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  ignoreHTTPSErrors: true,
  args: [`--disable-extensions-except=${CHROMIUM_TREE},${bare}`, `--load-extension=${CHROMIUM_TREE},${bare}`,
    `--host-resolver-rules=${HOST_RULES}`, '--enable-unsafe-extension-debugging', '--ignore-certificate-errors'],
});
try {
  const browser = await context.browser().newBrowserCDPSession();
  const site = context.pages()[0] ?? (await context.newPage());
  await site.goto(sites.https('login.example.co.uk', '/login'));

  // The popup of the extension in `tree` on the site's tab, as the tests
  // open it (the action's page opens it in a window of its own), and the
  // time from the action to the popup's ready, in ms.
  async function openPopup(tree) {
    const id = unpackedId(tree);
    const url = `chrome-extension://${id}/popup.html?tab=`;
    const [tab] = (await browser.send('Target.getTargets', { filter: [{ type: 'tab' }] })).targetInfos.filter((t) => t.url === site.url());
    const opened = context.waitForEvent('page', { predicate: (p) => p.url().startsWith(url), timeout: 10_000 });
    const started = Date.now();
    await browser.send('Extensions.triggerAction', { id, targetId: tab.targetId });
    const popup = await opened;
    await popup.waitForFunction(() => document.documentElement.dataset.state === 'ready', null, { timeout: 10_000 });
    const readyAt = await popup.evaluate(() => performance.timeOrigin + performance.getEntriesByName('mirrowin-ready')[0].startTime);
    for (const real of (await browser.send('Target.getTargets')).targetInfos.filter((t) => t.url === `chrome-extension://${id}/action.html`))
      await browser.send('Target.closeTarget', { targetId: real.targetId }).catch(() => {});
    return { popup, time: readyAt - started };
  }
  const readyTime = async (tree) => {
    const { popup, time } = await openPopup(tree);
    await popup.close();
    return time;
  };

  await readyTime(CHROMIUM_TREE);
  await readyTime(bare);
  const full = [];
  const base = [];
  for (let i = 0; i < runs; i++) {
    full.push(await readyTime(CHROMIUM_TREE));
    base.push(await readyTime(bare));
  }
  console.log(`the action to the popup's window ready to derive, ${runs} openings each, medians: with the engine / without: ${(median(full) / median(base)).toFixed(2)}`);

  const fills = [];
  for (let i = 0; i < runs; i++) {
    await site.goto(sites.https('login.example.co.uk', '/login'));
    await site.evaluate(() => {
      document.getElementById('pass').addEventListener('input', () => (window.filledAt = performance.timeOrigin + performance.now()), { once: true });
    });
    const { popup } = await openPopup(CHROMIUM_TREE);
    await popup.locator('#key-phrase').fill('correct horse battery staple');
    const pressedAt = await popup.evaluate(() => {
      const at = performance.timeOrigin + performance.now();
      document.getElementById('key-phrase').dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
      return at;
    });
    await site.waitForFunction(() => window.filledAt !== undefined, null, { timeout: 10_000 });
    fills.push((await site.evaluate(() => window.filledAt)) - pressedAt);
  }
  console.log(`Enter in the key phrase to the password in the page's field, median of ${runs}: ${(median(fills) / (1000 / 60)).toFixed(2)} of a frame`);
} finally {
  await context.close();
  await sites.close();
}
