// Builds the extension's unpacked trees, one per browser (their manifests
// differ): node extension/build.mjs --generated DIR --wasm ENGINE.wasm
// --tables DIR --site-table SITE-TABLE.bin --known-sites KNOWN-SITES.bin
// --version VERSION --out DIR [--bare]
//
// Each tree holds the page's own modules (web/page, and those the native
// build made in DIR, web/CMakeLists.txt) unchanged, the popup
// (the page's form, taken from web/page/page.html, with what the extension
// adds), the options page, the engine, the site's table (the Public Suffix
// List's rule, site/) and every code page's table as base64
// text in modules of their own (extension pages may fetch nothing: their
// policy is default-src 'none'), the icons (drawn from the program's icon),
// the manifest and the LICENSE. --bare leaves
// the engine and the tables out: the popup the benchmark compares with.
import { cpSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { pageModulePath } from '../web/page_module_path.mjs';
import { iconPng, readIcon } from '../web/site/icons.mjs';
import { manifest, BROWSERS, ICON_SIZES, iconFile } from './src/manifest.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..');
const { values: options } = parseArgs({
  options: {
    generated: { type: 'string' },
    wasm: { type: 'string' },
    tables: { type: 'string' },
    'site-table': { type: 'string' },
    'known-sites': { type: 'string' },
    version: { type: 'string' },
    out: { type: 'string' },
    bare: { type: 'boolean' },
  },
});
if (
  !options.out ||
  !options.generated ||
  !options.version ||
  (!options.bare && (!options.wasm || !options.tables || !options['site-table'] || !options['known-sites']))
)
  throw new Error(
    'usage: build.mjs --generated DIR --wasm ENGINE.wasm --tables DIR --site-table SITE-TABLE.bin --known-sites KNOWN-SITES.bin --version VERSION --out DIR [--bare]',
  );

// The page's form, and its alert and status line, as page.html has them.
function pageForm() {
  const html = readFileSync(join(root, 'web', 'page', 'page.html'), 'utf8');
  const start = html.indexOf('<form id="form"');
  const formEnd = html.indexOf('</form>', start);
  const status = html.indexOf('id="status"', formEnd);
  const end = html.indexOf('</p>', status);
  if (start < 0 || formEnd < 0 || status < 0 || end < 0)
    throw new Error('web/page/page.html: the form, its alert and its status line were not found');
  const messages = html.slice(formEnd + '</form>'.length, end + '</p>'.length).trim();
  return { form: html.slice(start, formEnd + '</form>'.length), messages };
}

// The page's modules the extension's own import, and theirs in turn.
function pageModules() {
  const imports = (text, prefix) => [...text.matchAll(new RegExp(`from '${prefix}([a-z_]+\\.mjs)'`, 'g'))].map((m) => m[1]);
  const wanted = new Set(
    readdirSync(join(here, 'src'))
      .filter((name) => name.endsWith('.mjs') && name !== 'manifest.mjs')
      .flatMap((name) => imports(readFileSync(join(here, 'src', name), 'utf8'), '\\./page/')),
  );
  for (const name of wanted) for (const more of imports(readFileSync(pageModulePath(name, options.generated), 'utf8'), '\\./')) wanted.add(more);
  return [...wanted].sort();
}

const module = (name, value) => `// Written by extension/build.mjs.\nexport const ${name} = ${JSON.stringify(value)};\n`;

function buildTree(browser, out) {
  rmSync(out, { recursive: true, force: true });
  mkdirSync(join(out, 'page'), { recursive: true });
  for (const name of pageModules()) cpSync(pageModulePath(name, options.generated), join(out, 'page', name));
  cpSync(join(root, 'web', 'page', 'page.css'), join(out, 'page.css'));
  for (const name of readdirSync(join(here, 'src')))
    if (name !== 'manifest.mjs' && !name.endsWith('.html')) cpSync(join(here, 'src', name), join(out, name));
  const { form, messages } = pageForm();
  for (const name of readdirSync(join(here, 'src')).filter((n) => n.endsWith('.html'))) {
    const html = readFileSync(join(here, 'src', name), 'utf8').replace('@FORM@', form).replace('@MESSAGES@', messages);
    if (/@[A-Z_]+@/.test(html)) throw new Error(`${name}: a placeholder is left`);
    writeFileSync(join(out, name), html);
  }

  if (options.bare) {
    writeFileSync(join(out, 'engine_data.mjs'), `${module('ENGINE', '')}export const SITE_TABLE = '';\nexport const KNOWN_SITES = '';\nexport const TABLES = new Map();\n`);
  } else {
    const listed = readFileSync(join(options.tables, 'code-pages.txt'), 'utf8').split('\n').filter(Boolean).map(Number);
    // Each table is a module of its own, read the first time its code page is chosen.
    const tables = listed.map((cp) => `  [${cp}, () => import('./tables/cp${cp}.mjs')],\n`).join('');
    writeFileSync(join(out, 'engine_data.mjs'),
      `${module('ENGINE', readFileSync(options.wasm).toString('base64'))}` +
        `export const SITE_TABLE = ${JSON.stringify(readFileSync(options['site-table']).toString('base64'))};\n` +
        `export const KNOWN_SITES = ${JSON.stringify(readFileSync(options['known-sites']).toString('base64'))};\n` +
        `export const TABLES = new Map([\n${tables}]);\n`);
    mkdirSync(join(out, 'tables'));
    for (const cp of listed)
      writeFileSync(join(out, 'tables', `cp${cp}.mjs`), module('TABLE', readFileSync(join(options.tables, `cp${cp}.bin`)).toString('base64')));
  }
  const icon = readIcon(readFileSync(join(root, 'app', 'res', 'mirrowin.ico')));
  mkdirSync(join(out, 'icons'));
  for (const size of ICON_SIZES) writeFileSync(join(out, iconFile(size)), iconPng(icon, { canvas: size, scale: size / icon.size }));
  if (existsSync(join(root, 'LICENSE'))) cpSync(join(root, 'LICENSE'), join(out, 'LICENSE'));
  // The data the tables are made of go with their licences.
  cpSync(join(root, 'knownsites', 'data', 'LICENSE.md'), join(out, 'LICENSE-known-sites.md'));
  cpSync(join(root, 'site', 'idna-mapping', 'LICENSE.md'), join(out, 'LICENSE-idna-mapping.md'));
  writeFileSync(join(out, 'manifest.json'), `${JSON.stringify(manifest(browser, options.version), null, 2)}\n`);
  console.log(out);
}

for (const browser of BROWSERS) buildTree(browser, join(options.out, browser));
