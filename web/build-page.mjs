// Builds the one-file page: node web/build-page.mjs --wasm ENGINE.wasm
// --tables DIR --out PAGE.html [--bare]
//
// DIR is what mirrowin-page-tables wrote. The page's modules (page/*.mjs) are
// joined into one inline module script; the engine and every code page's
// table (deflated) go into it as base64 text; the Content-Security-Policy
// allows exactly that script and that style sheet by their hashes. --bare
// leaves the engine and the tables out: the page the benchmark compares with.
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { parseArgs } from 'node:util';
import { deflateSync } from 'node:zlib';
import { CODE_PAGE_NAMES } from './page/code_pages.mjs';

const here = dirname(new URL(import.meta.url).pathname);
const { values: options } = parseArgs({
  options: { wasm: { type: 'string' }, tables: { type: 'string' }, out: { type: 'string' }, bare: { type: 'boolean' } },
});
if (!options.out || (!options.bare && (!options.wasm || !options.tables)))
  throw new Error('usage: build-page.mjs --wasm ENGINE.wasm --tables DIR --out PAGE.html [--bare]');

// Dependencies first; main.mjs last.
const MODULES = ['code_pages.mjs', 'page_tables.mjs', 'engine.mjs', 'settings.mjs', 'main.mjs'];

// A module's text without its import lines and export keywords: the modules
// share one scope in the page.
function inlineModule(name) {
  const lines = readFileSync(join(here, 'page', name), 'utf8').split('\n');
  return lines
    .filter((line) => !/^import \{[^}]*\} from '\.\/[a-z_]+\.mjs';$/.test(line))
    .map((line) => {
      if (/^\s*(import|export)\b/.test(line) && !/^export (async function|function|const|class) /.test(line))
        throw new Error(`${name}: a line the page build cannot inline: ${line}`);
      return line.replace(/^export /, '');
    })
    .join('\n');
}

function webSiteAddress() {
  const header = readFileSync(join(here, '..', 'app', 'web_site.h'), 'utf8');
  const match = /WEB_SITE_ADDRESS\[\] = "([^"\\]+)";/.exec(header);
  if (!match) throw new Error('app/web_site.h: WEB_SITE_ADDRESS not found');
  return match[1];
}

function codePageTables() {
  const listed = readFileSync(join(options.tables, 'code-pages.txt'), 'utf8').split('\n').filter(Boolean).map(Number);
  const named = [...CODE_PAGE_NAMES.keys()];
  if (listed.join() !== named.join())
    throw new Error(`the page names code pages ${named.join(', ')}; mirrowin-cli converts to ${listed.join(', ')}`);
  return Object.fromEntries(
    listed.map((cp) => [cp, deflateSync(readFileSync(join(options.tables, `cp${cp}.bin`)), { level: 9 }).toString('base64')]),
  );
}

const sha256 = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;

const engine = options.bare ? '' : readFileSync(options.wasm).toString('base64');
const tables = options.bare ? {} : codePageTables();
const script =
  `const ENGINE_WASM = ${JSON.stringify(engine)};\n` +
  `const CODE_PAGE_TABLES = ${JSON.stringify(tables)};\n` +
  MODULES.map(inlineModule).join('\n');
const style = readFileSync(join(here, 'page', 'page.css'), 'utf8');
const icon =
  'data:image/svg+xml,' +
  encodeURIComponent(
    '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><rect width="16" height="16" rx="3" fill="#0b57a4"/>' +
      '<path d="M3 12V4l5 5 5-5v8" fill="none" stroke="#fff" stroke-width="2"/></svg>',
  );
const policy = [
  "default-src 'none'",
  `script-src ${sha256(script)} 'wasm-unsafe-eval'`,
  `style-src ${sha256(style)}`,
  'img-src data:',
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');

const placeholders = { CSP: policy, ICON: icon, STYLE: style, SCRIPT: script, WEB_SITE_ADDRESS: webSiteAddress() };
const page = readFileSync(join(here, 'page', 'page.html'), 'utf8').replace(/@([A-Z_]+)@/g, (whole, name) => {
  if (!(name in placeholders)) throw new Error(`page.html: unknown placeholder ${whole}`);
  return placeholders[name];
});
mkdirSync(dirname(options.out), { recursive: true });
writeFileSync(options.out, page);
console.error(`${options.out}: ${Buffer.byteLength(page)} bytes`);
