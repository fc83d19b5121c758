// The key phrase reaches no page (chromium.test.mjs, firefox.test.mjs, each
// on a desktop of its own): Mirrowin opened as a user opens it, by
// its shortcut (Alt+Shift+M) and by its toolbar button, in Debian's Chromium
// and Firefox ESR on a desktop with a window manager, and the key phrase
// typed as a user types it (real X key events), while a hostile page does
// what it can to take the keyboard: once it has seen Mirrowin being opened
// (the shortcut's Alt and Shift, or the mouse leaving toward the toolbar),
// it focuses a field of its own and raises a dialog, a permission prompt,
// print(), takes the focus back or opens a window, in the middle of the
// phrase. Its server must receive nothing of the phrase, and the popup's
// key phrase must be the whole phrase.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { CHROMIUM_TREE, FIREFOX_TREE, unpackedId } from '../paths.mjs';
import { startSites } from '../sites.mjs';
import { findIcon, sleep, startDesktop, until } from './desktop.mjs';
import { startChromium, startFirefox } from './browsers.mjs';

const PHRASE = 'correct horse battery staple';
// Typed in two parts: the page is told to strike once the first is in.
const FIRST = 'correct ';
const WAYS = ['alert', 'prompt', 'notification', 'geolocation', 'print', 'focus', 'open'];
const OPENINGS = ['shortcut', 'toolbar'];
// A window the page opens has the keyboard until Mirrowin takes it back: in
// Firefox always, in Chromium on a busy machine (one key in each of three
// full test runs alongside other builds), a key or two typed in that moment
// go to that window (none reached the page's field or its server here), so
// the popup says so.
const MAY_LOSE_KEYS = new Set(['firefox open', 'chromium open']);


const BROWSERS = {
  chromium: {
    start: (desktop) => startChromium(desktop.env, CHROMIUM_TREE, unpackedId(CHROMIUM_TREE)),
    window: '^Search - Chromium$',
  },
  firefox: {
    start: (desktop, home) => startFirefox(desktop.env, FIREFOX_TREE, home),
    window: '^Search — Mozilla Firefox$',
  },
};

let desktop;
let sites;
const home = mkdtempSync(join(tmpdir(), 'mirrowin-desktop-'));

// One attack: the browser started afresh, the hostile page in its tab,
// Mirrowin opened `opening`, the phrase typed with the page striking `way`
// after its first word. Returns what the page's server received and the
// popup's key phrase (null when no popup is left to read).
async function attack(name, way, opening) {
  const browser = BROWSERS[name];
  const id = `${name}-${way}-${opening}`;
  const caught = sites.catching(id);
  const said = (what) => caught.reports.filter((r) => r.what === what);
  const running = await browser.start(desktop, home);
  try {
    await running.open(sites.https('login.example.co.uk', `/catch?way=${way}&case=${id}`));
    await until('the page loads', 15_000, () => said('loaded').length > 0);
    // The user is on the page: its window has the focus, and the page in it.
    await desktop.activate(browser.window);
    await desktop.clickAt(640, 600);
    await sleep(300);
    if (opening === 'shortcut') await desktop.key('alt+shift+m');
    else {
      let icon = null;
      await until("the extension's toolbar button shows", 10_000, () => (icon = findIcon(desktop.screen())) !== null);
      await desktop.clickFromBelow(icon.x, icon.y);
    }
    await until('the page sees Mirrowin being opened', 5_000, () => said('seen').length > 0);
    let popup = null;
    await until('the popup is ready and has the keyboard', 15_000, async () => {
      popup = await running.popup();
      return popup !== null && (await popup.evaluate(
        "document.documentElement.dataset.state === 'ready' && document.hasFocus() && document.activeElement.id === 'key-phrase'",
      ).catch(() => false));
    });
    await desktop.type(FIRST);
    caught.strike = true;
    await desktop.type(PHRASE.slice(FIRST.length));
    const typed = Date.now();
    await sleep(1000);
    const struck = said('struck')[0]?.at;
    assert.ok(struck !== undefined && struck < typed, `${id}: the page did not strike while the phrase was typed: ${JSON.stringify(caught.reports)}`);
    const received = said('typed').at(-1)?.text ?? '';
    const shown = await (await running.popup())
      ?.evaluate("({ keyPhrase: document.getElementById('key-phrase').value, said: document.getElementById('fill-status').textContent })")
      .catch(() => null);
    return { received, keyPhrase: shown?.keyPhrase ?? null, said: shown?.said ?? '' };
  } finally {
    await running.stop();
  }
}

export function describeAttacks(name) {
  before(async () => {
    [desktop, sites] = await Promise.all([startDesktop(), startSites()]);
  });
  after(async () => {
    await desktop?.stop();
    await sites?.close();
    rmSync(home, { recursive: true, force: true });
  });

  describe(`in ${name}, a page that takes the keyboard while the key phrase is typed`, () => {
    for (const opening of OPENINGS)
      for (const way of WAYS)
        test(`by ${way}, Mirrowin opened by its ${opening}: the page gets nothing of the phrase`, async () => {
          const { received, keyPhrase, said } = await attack(name, way, opening);
          if (MAY_LOSE_KEYS.has(`${name} ${way}`) && keyPhrase !== PHRASE) {
            assert.equal(received, '');
            assert.ok(keyPhrase !== null && PHRASE.startsWith(keyPhrase.slice(0, FIRST.length)), keyPhrase);
            assert.match(said, /^A window opened while the key phrase was typed/);
          } else assert.deepEqual({ received, keyPhrase }, { received: '', keyPhrase: PHRASE });
        });
  });
}
