// The installable site's build, in plain Node: the program's icon read and
// scaled into PNG files; the service worker's list of the app's files, each
// with its hash; the page's policy in its meta element and as the headers a
// host sends.
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { createHash } from 'node:crypto';
import { inflateSync } from 'node:zlib';
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { iconPng, readIcon } from '../../site/icons.mjs';
import { BUILD, ROOT, SITE } from '../paths.mjs';

// An ICO file with a 2x2 image of 4 bits per pixel (top row: colours 9 and
// 10; bottom row: a transparent pixel, then colour 12) and a 4x4 image of 8
// bits, which is not read.
const SMALL_ICO = Buffer.from(
  [
    '00000100 0200',
    '02021000 01000400 78000000 26000000', // 2x2, 4 bits, 120 bytes at 38
    '04040000 01000800 10000000 9e000000', // 4x4, 8 bits, 16 bytes at 158
    '28000000 02000000 04000000 0100 0400 00000000 00000000 00000000 00000000 10000000 00000000',
    ...Array.from({ length: 16 }, (_, i) => (i === 9 ? '0000ff00' : i === 10 ? '00ff0000' : i === 12 ? 'ff000000' : '00000000')),
    '0c000000 9a000000', // colours, bottom row first
    '80000000 00000000', // mask, bottom row first
    '28000000 04000000 08000000 0100 0800',
  ]
    .join('')
    .replace(/ /g, ''),
  'hex',
);

// A PNG of ours (8-bit indices, rows filtered None or Up) as rows of
// [r, g, b, a].
function decodePng(png) {
  assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  const chunks = {};
  for (let at = 8; at < png.length; ) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    chunks[type] = png.subarray(at + 8, at + 8 + length);
    at += 12 + length;
  }
  assert.deepEqual(Object.keys(chunks).at(-1), 'IEND');
  const width = chunks.IHDR.readUInt32BE(0);
  const height = chunks.IHDR.readUInt32BE(4);
  assert.deepEqual([...chunks.IHDR.subarray(8)], [8, 3, 0, 0, 0]);
  const alpha = chunks.tRNS ?? Buffer.alloc(0);
  const raw = inflateSync(chunks.IDAT);
  assert.equal(raw.length, height * (width + 1));
  const rows = [];
  let previous = Buffer.alloc(width);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (width + 1)];
    const line = Buffer.from(raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1)));
    assert.ok(filter === 0 || filter === 2, `row ${y}: filter ${filter}`);
    if (filter === 2) for (let x = 0; x < width; x++) line[x] = (line[x] + previous[x]) & 0xff;
    rows.push([...line].map((index) => [...chunks.PLTE.subarray(3 * index, 3 * index + 3), index < alpha.length ? alpha[index] : 255]));
    previous = line;
  }
  return rows;
}

describe('the icons', () => {
  test('read the largest image of 4 bits per pixel, top row first, with its mask', () => {
    const icon = readIcon(SMALL_ICO);
    assert.equal(icon.size, 2);
    assert.deepEqual(icon.palette[9], [255, 0, 0]);
    assert.deepEqual(icon.palette[12], [0, 0, 255]);
    assert.deepEqual([...icon.indices], [9, 10, 0, 12]);
    assert.deepEqual([...icon.transparent], [0, 0, 1, 0]);
  });

  test('refuse a file they cannot read, saying why', () => {
    const cases = [
      [Buffer.from('not an icon'), /not an ICO file/],
      [SMALL_ICO.subarray(0, 30), /directory is cut short/],
      [SMALL_ICO.subarray(0, 120), /runs past the end/],
      [Buffer.concat([SMALL_ICO.subarray(0, 6), SMALL_ICO.subarray(22, 38)]).fill(1, 4, 5), /no square image of 4 bits/],
      [Buffer.from(SMALL_ICO).fill(1, 38 + 16, 38 + 17), /not an uncompressed 4-bit bitmap/],
    ];
    for (const [bytes, why] of cases) assert.throws(() => readIcon(bytes), why);
  });

  test('scale the icon by whole pixels into the middle of the canvas, transparent or on a background', () => {
    const icon = readIcon(SMALL_ICO);
    const [red, green, blue, clear, teal] = [[255, 0, 0, 255], [0, 255, 0, 255], [0, 0, 255, 255], [0, 0, 0, 0], [0, 128, 128, 255]];
    const expected = (outside) => {
      const top = [outside, red, red, red, green, green, green, outside];
      const bottom = [outside, outside, outside, outside, blue, blue, blue, outside];
      const margin = Array(8).fill(outside);
      return [margin, top, top, top, bottom, bottom, bottom, margin];
    };
    assert.deepEqual(decodePng(iconPng(icon, { canvas: 8, scale: 3 })), expected(clear));
    assert.deepEqual(decodePng(iconPng(icon, { canvas: 8, scale: 3, background: [0, 128, 128] })), expected(teal));
    assert.throws(() => iconPng(icon, { canvas: 7, scale: 3 }), /does not sit in the middle/);
    assert.throws(() => iconPng(icon, { canvas: 4, scale: 3 }), /does not sit in the middle/);
  });

  test("of the site are the program's icon, drawn at the sizes the manifest gives", () => {
    const program = readIcon(readFileSync(join(ROOT, 'app', 'res', 'mirrowin.ico')));
    const manifest = JSON.parse(readFileSync(join(SITE, 'manifest.webmanifest'), 'utf8'));
    for (const { src, sizes, purpose } of manifest.icons) {
      const rows = decodePng(readFileSync(join(SITE, src)));
      const size = Number(sizes.split('x')[0]);
      assert.deepEqual([rows.length, rows[0].length], [size, size], src);
      // The icon's middle pixel, wherever it is drawn.
      const middle = program.indices[(program.size / 2) * program.size + program.size / 2];
      assert.deepEqual(rows[size / 2][size / 2], [...program.palette[middle], 255], src);
      // A maskable icon has no transparent pixel: the mask gives its shape.
      if (purpose === 'maskable') assert.ok(rows.flat().every((pixel) => pixel[3] === 255), src);
    }
  });
});

const workerBuild = () => JSON.parse(/^const BUILD = (\{[\s\S]*?\n\});\n/.exec(readFileSync(join(SITE, 'sw.js'), 'utf8'))[1]);
const fileOf = (path) => join(SITE, path === './' ? 'index.html' : path);

describe('the built site', () => {
  test('keeps every file the page and the manifest name, and those only, each with its hash', () => {
    const { files } = workerBuild();
    const page = readFileSync(join(SITE, 'index.html'), 'utf8');
    const manifest = JSON.parse(readFileSync(join(SITE, 'manifest.webmanifest'), 'utf8'));
    const named = new Set(['./', ...manifest.icons.map((icon) => icon.src)]);
    for (const [, address] of page.matchAll(/<(?:link|script)\b[^>]*\b(?:href|src)="([^"]+)"/g)) named.add(address);
    assert.deepEqual(Object.keys(files).sort(), [...named].sort());
    for (const [path, hash] of Object.entries(files))
      assert.equal(`sha256-${createHash('sha256').update(readFileSync(fileOf(path))).digest('base64')}`, hash, path);
    // Beside them, only what the service worker, the host and the licence need.
    const others = readdirSync(SITE).filter((name) => !Object.keys(files).some((path) => fileOf(path) === join(SITE, name)));
    assert.deepEqual(others.sort(), ['_headers', 'sw.js', ...(existsSync(join(SITE, 'LICENSE')) ? ['LICENSE'] : [])].sort());
  });

  test("names its build by the project's version and the files' hashes", () => {
    const { build, files } = workerBuild();
    const version = /^CMAKE_PROJECT_VERSION:STATIC=(.*)$/m.exec(readFileSync(join(BUILD, 'native', 'CMakeCache.txt'), 'utf8'))[1];
    const hash = createHash('sha256').update(JSON.stringify(files)).digest('hex').slice(0, 16);
    assert.equal(build, `${version}-${hash}`);
  });

  test('has a policy as strict as the single file, in the page and as the headers a host sends', () => {
    const page = readFileSync(join(SITE, 'index.html'), 'utf8');
    const meta = /<meta http-equiv="Content-Security-Policy" content="([^"]+)">/.exec(page)[1];
    const directives = (policy) => Object.fromEntries(policy.split('; ').map((d) => [d.split(' ')[0], d.split(' ').slice(1).join(' ')]));
    // The page's one script and one style sheet, allowed by their hashes alone.
    const inline = (tag) => [...page.matchAll(new RegExp(`<${tag}>([^]*?)</${tag}>`, 'g'))].map((m) => m[1]);
    const hash = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;
    assert.equal(inline('script').length, 1);
    assert.equal(inline('style').length, 1);
    assert.deepEqual(directives(meta), {
      'default-src': "'none'",
      'script-src': `${hash(inline('script')[0])} 'wasm-unsafe-eval'`,
      'style-src': hash(inline('style')[0]),
      'img-src': "'self'",
      'manifest-src': "'self'",
      'worker-src': "'self'",
      'base-uri': "'none'",
      'form-action': "'none'",
    });
    // Besides those, the data blocks only, which no browser runs; no script
    // from elsewhere, no inline handler or style attribute.
    assert.deepEqual(
      [...new Set(page.match(/<script\b[^>]*>/g))].filter((s) => !/^<script type="application\/octet-stream" id="[a-z0-9-]+">$/.test(s)),
      ['<script>'],
    );
    assert.equal(page.match(/\sstyle=|\son[a-z]+=/gi), null);

    const headers = readFileSync(join(SITE, '_headers'), 'utf8');
    const rules = Object.fromEntries(
      headers.split(/\n(?=\S)/).map((block) => {
        const [path, ...lines] = block.trim().split('\n');
        return [path, Object.fromEntries(lines.map((line) => line.trim().split(/: (.*)/).slice(0, 2)))];
      }),
    );
    assert.deepEqual(rules['/*'], { 'X-Content-Type-Options': 'nosniff', 'Referrer-Policy': 'no-referrer' });
    for (const path of ['/', '/index.html'])
      assert.deepEqual(rules[path], { 'Content-Security-Policy': `${meta}; frame-ancestors 'none'` });
    assert.deepEqual(rules['/sw.js'], {
      'Content-Security-Policy': "default-src 'none'; connect-src 'self'",
      'Cache-Control': 'no-cache',
      'Service-Worker-Allowed': '..',
    });

    // The service worker answers with the same headers, and each file's type.
    const served = workerBuild().headers;
    assert.deepEqual(served['./'], { 'Content-Type': 'text/html; charset=utf-8', ...rules['/*'], ...rules['/'] });
    assert.deepEqual(served['manifest.webmanifest'], { 'Content-Type': 'application/manifest+json', ...rules['/*'] });
    assert.deepEqual(served['icon-192.png'], { 'Content-Type': 'image/png', ...rules['/*'] });
  });
});
