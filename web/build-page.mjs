// Builds the one-file page: node web/build-page.mjs --generated DIR
// --wasm ENGINE.wasm --tables DIR --out PAGE.html [--bare]
// or the installable site (site/site.mjs) in SITE-DIR: ... --site SITE-DIR
// --version VERSION
//
// --generated is where the native build made the page's modules of the
// project's facts (web/CMakeLists.txt), --tables what mirrowin-page-tables
// wrote. The page's modules (page/*.mjs and the generated ones) are
// joined into one inline script; the engine and every code page's table
// stand beside it as base64 text in data blocks, which no browser runs: the
// engine and the small tables before the script, the large tables after it.
// The Content-Security-Policy allows exactly that script and that style
// sheet by their hashes. --bare leaves the engine and the tables out: the
// page the benchmark compares with. The site's page is the same page, its
// script and style inside as in the single file, with the site's head tags
// and its service worker's part.
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import { pageModulePath } from './page_module_path.mjs';
import { appHead, PAGE_ICON, writeSite } from './site/site.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const { values: options } = parseArgs({
  options: {
    generated: { type: 'string' },
    wasm: { type: 'string' },
    tables: { type: 'string' },
    out: { type: 'string' },
    bare: { type: 'boolean' },
    site: { type: 'string' },
    version: { type: 'string' },
  },
});
if (
  !options.generated ||
  !options.out === !options.site ||
  (!options.bare && (!options.wasm || !options.tables)) ||
  (options.site && (options.bare || !options.version))
)
  throw new Error(
    'usage: build-page.mjs --generated DIR --wasm ENGINE.wasm --tables DIR (--out PAGE.html [--bare] | --site SITE-DIR --version VERSION)',
  );

// Dependencies first; main.mjs last. The site adds its service worker.
const MODULES = ['code_pages.mjs', 'page_tables.mjs', 'engine.mjs', 'settings.mjs', 'key_phrase_check.mjs', 'form.mjs', 'main.mjs'];
const SITE_MODULES = [...MODULES, 'app_update.mjs'];

// A module's text without its import lines and export keywords: the modules
// share one scope in the page.
function inlineModule(name) {
  const lines = readFileSync(pageModulePath(name, options.generated), 'utf8').split('\n');
  return lines
    .filter((line) => !/^import \{[^}]*\} from '\.\/[a-z_]+\.mjs';$/.test(line))
    .map((line) => {
      if (/^\s*(import|export)\b/.test(line) && !/^export (async function|function|const|class) /.test(line))
        throw new Error(`${name}: a line the page build cannot inline: ${line}`);
      return line.replace(/^export /, '');
    })
    .join('\n');
}

// Tables up to this size (the single-byte code pages) come before the script.
const SMALL_TABLE = 4096;

const dataBlock = (id, bytes) => `<script type="application/octet-stream" id="${id}">${bytes.toString('base64')}</script>`;

// [early blocks, late blocks]
function dataBlocks() {
  const listed = readFileSync(join(options.tables, 'code-pages.txt'), 'utf8').split('\n').filter(Boolean).map(Number);
  const early = [dataBlock('engine', readFileSync(options.wasm))];
  const late = [];
  for (const cp of listed) {
    const table = readFileSync(join(options.tables, `cp${cp}.bin`));
    (table.length <= SMALL_TABLE ? early : late).push(dataBlock(`code-page-${cp}`, table));
  }
  return [early.join('\n'), late.join('\n')];
}

const sha256 = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;

const [early, late] = options.bare ? ['', ''] : dataBlocks();
const { WEB_SITE_ADDRESS } = await import(pathToFileURL(join(options.generated, 'web_site.mjs')).href);
// One scope of its own, out of the page's global one.
const script = `'use strict';\n(() => {\n${(options.site ? SITE_MODULES : MODULES).map(inlineModule).join('\n')}\n})();\n`;
if (/<\/script|<!--/i.test(script)) throw new Error('the page script holds text that would end its element');
// The site adds the style of its new-version notice.
const style = ['page.css', ...(options.site ? ['../site/app.css'] : [])].map((name) => readFileSync(join(here, 'page', name), 'utf8')).join('');
const icon =
  'data:image/svg+xml,' +
  encodeURIComponent(
    '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><rect width="16" height="16" rx="3" fill="#0b57a4"/>' +
      '<path d="M3 12V4l5 5 5-5v8" fill="none" stroke="#fff" stroke-width="2"/></svg>',
  );
// The site's icons, manifest and worker are files of its own; its script and
// style stand in the page, as in the single file, which saves the app two
// reads from its cache before it can derive.
const policy = [
  "default-src 'none'",
  `script-src ${sha256(script)} 'wasm-unsafe-eval'`,
  `style-src ${sha256(style)}`,
  ...(options.site ? ["img-src 'self'", "manifest-src 'self'", "worker-src 'self'"] : ['img-src data:']),
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');

const template = readFileSync(join(here, 'page', 'page.html'), 'utf8');
const title = /<title>([^<]+)<\/title>/.exec(template)[1];
// The line under the title, which says what the page is; the site's manifest says the same.
const description = /<p id="about">([^<&]+)<\/p>/.exec(template)[1];
const placeholders = {
  CSP: policy,
  ICON: options.site ? PAGE_ICON : icon,
  APP_HEAD: options.site ? appHead(title) : '',
  STYLE: `<style>${style}</style>`,
  SCRIPT: `<script>${script}</script>`,
  EARLY_DATA: early,
  LATE_DATA: late,
  WEB_SITE_ADDRESS,
};
const page = template.replace(/@([A-Z_]+)@/g, (whole, name) => {
  if (!(name in placeholders)) throw new Error(`page.html: unknown placeholder ${whole}`);
  return placeholders[name];
});
if (options.site) {
  const { build } = writeSite(options.site, { page, policy, version: options.version, title, description });
  console.error(`${options.site}: the site, build ${build}`);
} else {
  mkdirSync(dirname(options.out), { recursive: true });
  writeFileSync(options.out, page);
  console.error(`${options.out}: ${Buffer.byteLength(page)} bytes`);
}
