// The installable site: the page (its script and style inside), a web app
// manifest, icons drawn from the program's icon, the service worker that
// keeps the app's files for offline use, and the response headers a static
// host should send (_headers, in the form several hosts read).
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, extname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { iconPng, readIcon } from './icons.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..');

const MANIFEST_FILE = 'manifest.webmanifest';
const WORKER_FILE = 'sw.js';
const HEADERS_FILE = '_headers';
const CACHE_PREFIX = 'mirrowin';
// The type the service worker serves each of the app's files as.
const CONTENT_TYPES = { '.html': 'text/html; charset=utf-8', '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
// The colour under the program's icon where the icon must be opaque.
const TILE_COLOUR = 6;

// Every icon, by the whole number the program's 32-pixel icon is scaled by.
// A maskable icon keeps all of the drawing inside the middle circle of 80%
// that every mask leaves; iOS puts its own corners on an opaque square.
const ICONS = [
  { file: 'icon-192.png', canvas: 192, scale: 6, purpose: 'any' },
  { file: 'icon-512.png', canvas: 512, scale: 16, purpose: 'any' },
  { file: 'icon-maskable-512.png', canvas: 512, scale: 9, purpose: 'maskable', opaque: true },
  { file: 'apple-touch-icon.png', canvas: 180, scale: 5, opaque: true },
];
export const PAGE_ICON = ICONS[0].file;

// The page's background, light and dark, as page.css gives it.
function backgroundColours() {
  const css = readFileSync(join(here, '..', 'page', 'page.css'), 'utf8');
  const found = [...css.matchAll(/--back:\s*(#[0-9a-fA-F]{6});/g)].map((m) => m[1]);
  if (found.length !== 2) throw new Error('page.css: expected --back once for light and once for dark');
  const [light, dark] = found;
  return { light, dark };
}

const escapeAttribute = (text) => text.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');

// What the page's head carries for the home screen: the manifest, the
// browser's colours, and the tags iOS reads.
export function appHead(title) {
  const colours = backgroundColours();
  const name = escapeAttribute(title);
  return [
    `<link rel="manifest" href="${MANIFEST_FILE}">`,
    `<meta name="theme-color" media="(prefers-color-scheme: light)" content="${colours.light}">`,
    `<meta name="theme-color" media="(prefers-color-scheme: dark)" content="${colours.dark}">`,
    `<link rel="apple-touch-icon" href="${ICONS[3].file}">`,
    `<meta name="apple-mobile-web-app-title" content="${name}">`,
    '<meta name="apple-mobile-web-app-capable" content="yes">',
    '<meta name="mobile-web-app-capable" content="yes">',
    '<meta name="apple-mobile-web-app-status-bar-style" content="default">',
  ].join('\n');
}

function manifest(title, description) {
  const colours = backgroundColours();
  return {
    id: './',
    name: title,
    short_name: title,
    description,
    lang: 'en',
    dir: 'ltr',
    start_url: './',
    scope: './',
    display: 'standalone',
    theme_color: colours.light,
    background_color: colours.light,
    icons: ICONS.filter((icon) => icon.purpose).map((icon) => ({
      src: icon.file,
      sizes: `${icon.canvas}x${icon.canvas}`,
      type: 'image/png',
      purpose: icon.purpose,
    })),
  };
}

const integrity = (bytes) => `sha256-${createHash('sha256').update(bytes).digest('base64')}`;

// The response headers of the site, by path: the page's policy as a header
// adds what a meta policy cannot say; the service worker gets a policy of
// its own (it fetches the app's files), is never cached long, so that a new
// version is found, and may answer for the folder's address without its
// last slash (a scope one level up).
function headerRules(pagePolicy) {
  const pageHeaders = { 'Content-Security-Policy': `${pagePolicy}; frame-ancestors 'none'` };
  return [
    ['/*', { 'X-Content-Type-Options': 'nosniff', 'Referrer-Policy': 'no-referrer' }],
    ['/', pageHeaders],
    ['/index.html', pageHeaders],
    [`/${WORKER_FILE}`, { 'Content-Security-Policy': "default-src 'none'; connect-src 'self'", 'Cache-Control': 'no-cache', 'Service-Worker-Allowed': '..' }],
  ];
}

// The rules in the _headers form (a path, then its headers indented).
const headersFile = (rules) =>
  rules.map(([path, headers]) => [path, ...Object.entries(headers).map(([name, value]) => `  ${name}: ${value}`)].join('\n')).join('\n') + '\n';

// The headers the service worker answers a file of the app with: its type and the host's.
function servedHeaders(rules, path) {
  const url = path === './' ? '/' : `/${path}`;
  const type = CONTENT_TYPES[extname(path === './' ? 'index.html' : path)];
  if (!type) throw new Error(`${path}: no content type`);
  const matching = rules.filter(([pattern]) => (pattern.endsWith('/*') ? url.startsWith(pattern.slice(0, -1)) : pattern === url));
  return Object.assign({ 'Content-Type': type }, ...matching.map(([, headers]) => headers));
}

// Writes the site into `dir`: `page` is index.html, `policy` its
// Content-Security-Policy, `title` and `description` what the page's title
// and the line under it say.
export function writeSite(dir, { page, policy, version, title, description }) {
  if (!/^[0-9A-Za-z.+~-]+$/.test(version ?? '')) throw new Error(`not a version: ${version}`);
  const icon = readIcon(readFileSync(join(root, 'app', 'res', 'mirrowin.ico')));
  const appFiles = new Map([
    ['./', page],
    [MANIFEST_FILE, JSON.stringify(manifest(title, description), null, 2) + '\n'],
    ...ICONS.map(({ file, canvas, scale, opaque }) => [
      file,
      iconPng(icon, { canvas, scale, background: opaque ? icon.palette[TILE_COLOUR] : null }),
    ]),
  ]);
  const files = Object.fromEntries([...appFiles].map(([name, content]) => [name, integrity(Buffer.from(content))]));
  const rules = headerRules(policy);
  const headers = Object.fromEntries([...appFiles.keys()].map((name) => [name, servedHeaders(rules, name)]));
  // Named by the version and the files: any change of any file makes a new
  // cache. The service worker adds the site's address to the name.
  const build = `${version}-${createHash('sha256').update(JSON.stringify(files)).digest('hex').slice(0, 16)}`;
  const worker =
    `const BUILD = ${JSON.stringify({ cachePrefix: CACHE_PREFIX, build, files, headers }, null, 2)};\n` +
    readFileSync(join(here, 'service_worker.js'), 'utf8');

  mkdirSync(dir, { recursive: true });
  for (const [name, content] of appFiles) writeFileSync(join(dir, name === './' ? 'index.html' : name), content);
  writeFileSync(join(dir, WORKER_FILE), worker);
  writeFileSync(join(dir, HEADERS_FILE), headersFile(rules));
  if (existsSync(join(root, 'LICENSE'))) copyFileSync(join(root, 'LICENSE'), join(dir, 'LICENSE'));
  return { build, files: [...appFiles.keys()] };
}
