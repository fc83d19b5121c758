// The site's text through the WebAssembly engine, in plain Node: every
// frozen site vector; the text of an address the same as that of the URL
// the browser's own parser (Node's URL, the URL Standard's) makes of it, as
// the extension is given it; a damaged table refused; and memory that grows
// under a long address.
import { readFileSync } from 'node:fs';
import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine } from '../../page/engine.mjs';
import { SITE_TABLE, SITE_VECTORS, WASM } from '../paths.mjs';
import { readSiteVectorFile } from '../vector_file.mjs';

const table = readFileSync(SITE_TABLE);
const vectors = readSiteVectorFile(SITE_VECTORS);
const answer = (v) => (v.error === undefined ? { text: v.text } : { error: v.error });

// Node's parser takes some hosts that the browsers refuse (the Chromium
// test gives them the vectors): names against the bidirectional rule, and
// "<" or ">" before a combining long solidus, which it composes to "≮"
// before it looks for characters no host may hold.
const takenByNodeAlone = (v) =>
  v.error === 'bad-bidi' || (v.error === 'bad-host' && /(<|>|%3C|%3E)(\u0338|%CC%B8)/i.test(v.address));

let engine;
before(() => {
  engine = loadEngine(readFileSync(WASM));
});

describe('the site text in the WebAssembly engine', () => {
  test('gives every frozen site vector', () => {
    assert.ok(vectors.length > 150, `only ${vectors.length} vectors read`);
    for (const v of vectors)
      assert.deepEqual(engine.siteText(v.address, table), answer(v), `site vectors, line ${v.line} (${v.note})`);
  });

  test('gives the text of the URL the browser makes of an address', () => {
    let parsed = 0;
    for (const v of vectors) {
      let url;
      try {
        url = new URL(v.address);
      } catch {
        continue;
      }
      if (url.protocol !== 'http:' && url.protocol !== 'https:') continue;
      if (takenByNodeAlone(v)) continue;
      parsed++;
      assert.deepEqual(engine.siteText(url.href, table), answer(v), `site vectors, line ${v.line}: ${url.href}`);
    }
    assert.ok(parsed > 100, `only ${parsed} addresses parsed`);
  });

  test('refuses a damaged table and keeps working with a good one', () => {
    assert.throws(() => engine.siteText('https://example.co.uk/', table.subarray(0, table.length - 1)), /not a site table/);
    assert.throws(() => engine.siteText('https://example.co.uk/', Uint8Array.from([1, 2, 3])), /not a site table/);
    assert.deepEqual(engine.siteText('https://login.example.co.uk/', table), { text: 'example.co.uk' });
  });

  test('reads its result after the memory grew', () => {
    const labels = 'a.'.repeat(400000);
    const before = engine.siteText('https://example.co.uk/', table);
    assert.deepEqual(engine.siteText(`https://${labels}münchen.de/`, table), { text: 'münchen.de' });
    assert.deepEqual(engine.siteText(`https://${labels}${'b'.repeat(2000)}.de/`, table), { text: `${'b'.repeat(2000)}.de` });
    assert.deepEqual(engine.siteText('https://example.co.uk/', table), before);
  });
});
