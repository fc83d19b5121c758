// The extension's listing in the Chrome Web Store and on addons.mozilla.org:
// its texts, one file a language (<language>/listing.json, in the browsers'
// own catalogue format, so translators' tools read it), its screenshots
// (<language>/screenshots/, made by screenshots.mjs), and what goes into
// which field of which store. build.mjs writes it all into the release's
// store zip; tests/node/store.test.mjs holds the texts to the stores' limits.
//
// The name and the summary are the package's own (the manifest's name and
// description: the Chrome Web Store shows those and no other), read from
// the built tree, in every language its catalogues give.
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { iconPng, readIcon } from '../../web/site/icons.mjs';
import { PERMISSIONS, SHORTCUT } from '../src/manifest.mjs';

export const STORE_DIR = dirname(fileURLToPath(import.meta.url));
export const TEXTS_FILE = 'listing.json';
export const SCREENSHOTS_DIR = 'screenshots';
// The language of the manifest's own texts (when it names no default_locale),
// and of the fields each store takes in one language only.
export const DEFAULT_LANGUAGE = 'en';
// A language folder, named as the browsers name their catalogues' (en, pt_BR, zh_TW).
export const LANGUAGE_NAME = /^[a-z]{2,3}(_[A-Z]{2})?$/;

const CHROME = 'Chrome Web Store';
const FIREFOX = 'addons.mozilla.org';

// The long description, in this order, a section a text: a new feature's
// section goes where a reader looks for it (and into every language).
export const DESCRIPTION_SECTIONS = ['intro', 'use', 'keeps', 'check', 'sites', 'limits', 'more'];

// The screenshots, in the stores' order: 1280 x 800 is the Chrome Web Store's
// size (it also takes 640 x 400) and the one addons.mozilla.org recommends.
export const SCREENSHOT = { width: 1280, height: 800 };
export const SHOTS = ['sign-in', 'sign-up-dark', 'look-alike', 'not-secure', 'sites'];
export const shotFile = (shot) => `${SHOTS.indexOf(shot) + 1}-${shot}.png`;
// addons.mozilla.org's limit for an image.
export const MAX_SCREENSHOT_BYTES = 4 * 1024 * 1024;

// Each text of a language: its key in listing.json (or the manifest's
// field), the stores' limits in characters, and the file and fields it
// goes to. Lengths count UTF-16 units, never fewer than characters:
// within the limit whichever way a store counts.
export const TEXTS = [
  { key: 'name', manifest: 'name', file: 'name.txt', limits: { [FIREFOX]: 50, [CHROME]: 75 },
    fields: { [CHROME]: 'taken from the package (the manifest\'s name)', [FIREFOX]: 'Name' } },
  { key: 'summary', manifest: 'description', file: 'summary.txt', limits: { [CHROME]: 132, [FIREFOX]: 250 },
    fields: { [CHROME]: 'taken from the package (the manifest\'s description): the summary under the name', [FIREFOX]: 'Summary' } },
  { key: 'description', sections: DESCRIPTION_SECTIONS, file: 'description.txt', limits: { [CHROME]: 16_000 },
    fields: { [CHROME]: 'Store listing: Description', [FIREFOX]: 'Description' } },
  { key: 'privacy', file: 'privacy-policy.txt', limits: {},
    fields: { [CHROME]: 'Privacy practices: Privacy policy (an address: publish this text and give its address)', [FIREFOX]: 'Privacy Policy' } },
  { key: 'single_purpose', file: 'single-purpose.txt', limits: { [CHROME]: 1_000 },
    fields: { [CHROME]: 'Privacy practices: Single purpose description' } },
  ...PERMISSIONS.map((permission) => ({
    key: `permission_${permission}`, file: `permission-${permission}.txt`, limits: { [CHROME]: 1_000 },
    fields: { [CHROME]: `Privacy practices: ${permission} justification` },
  })),
  // The captions, all in one file (CAPTIONS_FILE).
  ...SHOTS.map((shot) => ({ key: `screenshot_${shot}`, caption: shot, limits: { [FIREFOX]: 280 } })),
];
export const CAPTIONS_FILE = 'screenshot-captions.txt';

// What a text's placeholders stand for, as the browsers give a message its
// substitutions ($1, $2...): facts the extension declares, never restated.
export const SUBSTITUTIONS = { description_use: [SHORTCUT] };

// The keys listing.json holds: every text but the manifest's.
export const LISTING_KEYS = TEXTS.flatMap((text) =>
  text.manifest ? [] : text.sections ? text.sections.map((section) => `${text.key}_${section}`) : [text.key],
);

export class ListingError extends Error {}

// The languages of the listing: its folders that hold a listing.json, the
// default language first.
export function listingLanguages(dir = STORE_DIR) {
  const found = readdirSync(dir).filter((name) => LANGUAGE_NAME.test(name) && existsSync(join(dir, name, TEXTS_FILE)));
  if (!found.includes(DEFAULT_LANGUAGE)) throw new ListingError(`${dir}: no ${DEFAULT_LANGUAGE}/${TEXTS_FILE}: the default language's listing is missing`);
  return [DEFAULT_LANGUAGE, ...found.filter((name) => name !== DEFAULT_LANGUAGE).sort()];
}

// A text of the built manifest in `language`: the manifest's own, which is
// the default language's, or for a __MSG_name__ reference the message of the
// package's catalogue of that language. null where the package has none.
export function manifestText(tree, field, language) {
  const manifest = JSON.parse(readFileSync(join(tree, 'manifest.json'), 'utf8'));
  const value = manifest[field];
  const key = /^__MSG_(\w+)__$/.exec(value)?.[1];
  if (!key) return language === (manifest.default_locale ?? DEFAULT_LANGUAGE) ? value : null;
  const file = join(tree, '_locales', language, 'messages.json');
  if (!existsSync(file)) return null;
  // The browsers match a message's name whatever its case.
  const [, entry] = Object.entries(JSON.parse(readFileSync(file, 'utf8'))).find(([name]) => name.toLowerCase() === key.toLowerCase()) ?? [];
  return typeof entry?.message === 'string' ? entry.message : null;
}

// The texts of `language` ({ key: text }, TEXTS' keys), from its
// listing.json and the package in `tree`; throws ListingError naming every
// fault: a text missing, empty, unknown or over a store's limit.
export function readListing(language, tree, dir = STORE_DIR) {
  const where = `${language}/${TEXTS_FILE}`;
  let messages;
  try {
    messages = JSON.parse(readFileSync(join(dir, language, TEXTS_FILE), 'utf8'));
  } catch (error) {
    throw new ListingError(`${where}: not a readable JSON file (${error.message})`);
  }
  if (typeof messages !== 'object' || messages === null || Array.isArray(messages))
    throw new ListingError(`${where}: not an object of messages`);
  const faults = [];
  const own = new Map(Object.entries(messages));
  for (const name of own.keys()) if (!LISTING_KEYS.includes(name)) faults.push(`${where}: an unknown text "${name}"`);
  const message = (name) => {
    const entry = own.get(name);
    if (typeof entry?.message !== 'string' || entry.message.trim() === '') {
      faults.push(entry === undefined ? `${where}: no text "${name}"` : `${where}: "${name}" has no message`);
      return '';
    }
    try {
      return substituted(entry, SUBSTITUTIONS[name] ?? []);
    } catch (error) {
      faults.push(`${where}: "${name}": ${error.message}`);
      return '';
    }
  };
  const texts = {};
  for (const text of TEXTS) {
    if (text.manifest) {
      texts[text.key] = manifestText(tree, text.manifest, language);
      if (texts[text.key] === null) faults.push(`${language}: the package has no "${text.manifest}" in this language (its _locales/${language}/messages.json)`);
    } else if (text.sections) texts[text.key] = text.sections.map((section) => message(`${text.key}_${section}`)).join('\n\n');
    else texts[text.key] = message(text.key);
    for (const [store, limit] of Object.entries(text.limits))
      if ((texts[text.key] ?? '').length > limit)
        faults.push(`${language}: "${text.key}" is ${texts[text.key].length} characters (${store}: at most ${limit})`);
  }
  if (faults.length) throw new ListingError(faults.join('\n'));
  return texts;
}

// A message with its placeholders ($NAME$, named in any case) replaced by
// their content, and in that $1, $2... by `substitutions`, as the browsers
// do; $$ is a dollar sign.
function substituted({ message, placeholders = {} }, substitutions) {
  const named = new Map(Object.entries(placeholders).map(([name, { content }]) => [name.toLowerCase(), content]));
  const argument = (text) =>
    text.replace(/\$(\d)/g, (_, n) => {
      if (!(n >= 1 && n <= substitutions.length)) throw new Error(`no value for $${n}`);
      return substitutions[n - 1];
    });
  return message.replace(/\$\$|\$(\w+)\$/g, (whole, name) => {
    if (whole === '$$') return '$';
    const content = named.get(name.toLowerCase());
    if (typeof content !== 'string') throw new Error(`the placeholder $${name}$ is not defined`);
    return argument(content);
  });
}

// The screenshots of `language` that are there, by shot: the default
// language has every one; another has all or none (the stores then show the
// default language's).
export function listingScreenshots(language, dir = STORE_DIR) {
  const folder = join(dir, language, SCREENSHOTS_DIR);
  const present = existsSync(folder) ? readdirSync(folder) : [];
  const expected = SHOTS.map(shotFile);
  if (present.length === 0 && language !== DEFAULT_LANGUAGE) return new Map();
  const missing = expected.filter((file) => !present.includes(file));
  const extra = present.filter((file) => !expected.includes(file));
  if (missing.length || extra.length)
    throw new ListingError(`${language}/${SCREENSHOTS_DIR}: ${[...missing.map((f) => `no ${f}`), ...extra.map((f) => `${f} is no screenshot of the listing`)].join(', ')}` +
      ' (extension/store/screenshots.sh makes them)');
  return new Map(SHOTS.map((shot) => [shot, join(folder, shotFile(shot))]));
}

// Why `png` is not a screenshot the stores take, or null: a PNG of the size
// above, 8-bit RGB without alpha (as the Chrome Web Store asks).
export function screenshotFault(png) {
  const signature = '89504e470d0a1a0a';
  if (png.length < 33 || png.subarray(0, 8).toString('hex') !== signature || png.toString('latin1', 12, 16) !== 'IHDR') return 'not a PNG image';
  const [width, height] = [png.readUInt32BE(16), png.readUInt32BE(20)];
  if (width !== SCREENSHOT.width || height !== SCREENSHOT.height) return `${width} x ${height}, not ${SCREENSHOT.width} x ${SCREENSHOT.height}`;
  if (png[24] !== 8 || png[25] !== 2) return 'not 8-bit RGB without alpha';
  if (png.length > MAX_SCREENSHOT_BYTES) return `${png.length} bytes, over ${MAX_SCREENSHOT_BYTES}`;
  return null;
}

// What the Firefox package declares it collects, which the privacy statement
// and the listing's README rely on: none. Throws ListingError otherwise.
export function declaredDataCollection(firefoxTree) {
  const manifest = JSON.parse(readFileSync(join(firefoxTree, 'manifest.json'), 'utf8'));
  const declared = manifest.browser_specific_settings?.gecko?.data_collection_permissions;
  const required = declared?.required;
  if (!Array.isArray(required) || required.length !== 1 || required[0] !== 'none' || (declared.optional ?? []).length > 0)
    throw new ListingError(`the Firefox manifest declares the data it collects as ${JSON.stringify(declared)}; ` +
      'the privacy statement says Mirrowin collects none: change one or the other');
  return declared;
}

const fill = (template, values) =>
  template.replace(/@([A-Z_0-9]+)@/g, (_, name) => {
    if (!(name in values)) throw new Error(`a template names @${name}@, which has no value`);
    return values[name];
  });

// Every file of the store zip, by its path in it: the README, the store
// icon, the reviewers' notes, and each language's texts and screenshots.
// `packages` names the built ones ({ chromium, firefox }: their paths),
// `commit` and `epoch` are what the release is built from; `dir` holds the
// languages' folders.
export function listingFiles({ chromiumTree, firefoxTree, packages, commit, epoch, dir = STORE_DIR }) {
  const dataCollection = declaredDataCollection(firefoxTree);
  const version = JSON.parse(readFileSync(join(chromiumTree, 'manifest.json'), 'utf8')).version;
  const languages = listingLanguages(dir);
  const files = new Map();
  for (const language of languages) {
    const texts = readListing(language, chromiumTree, dir);
    for (const text of TEXTS.filter((t) => t.file)) files.set(`${language}/${text.file}`, `${texts[text.key]}\n`);
    files.set(`${language}/${CAPTIONS_FILE}`, SHOTS.map((shot) => `${shotFile(shot)}\n${texts[`screenshot_${shot}`]}\n`).join('\n'));
    for (const [shot, path] of listingScreenshots(language, dir)) {
      const png = readFileSync(path);
      const fault = screenshotFault(png);
      if (fault) throw new ListingError(`${language}/${SCREENSHOTS_DIR}/${shotFile(shot)}: ${fault}`);
      files.set(`${language}/${SCREENSHOTS_DIR}/${shotFile(shot)}`, png);
    }
  }
  const limits = (text) =>
    Object.entries(text.limits).map(([store, limit]) => `${store}: at most ${limit} characters`).join('; ');
  const described = TEXTS.filter((t) => t.file).map((text) =>
    [text.file, ...Object.entries(text.fields).map(([store, field]) => `    ${store}: ${field}`), ...(limits(text) ? [`    (${limits(text)})`] : [])].join('\n'),
  );
  const captions = `${CAPTIONS_FILE}\n    ${FIREFOX}: each screenshot's caption, under its file's name\n    (${limits(TEXTS.find((t) => t.caption))})`;
  const firefoxPackage = readFileSync(packages.firefox);
  const values = {
    VERSION: version,
    COMMIT: commit,
    EPOCH: String(epoch),
    SHORTCUT,
    CHROMIUM_PACKAGE: basename(packages.chromium),
    FIREFOX_PACKAGE: basename(packages.firefox),
    FIREFOX_SHA256: createHash('sha256').update(firefoxPackage).digest('hex'),
    LANGUAGES: languages.join(', '),
    FILES: [...described, captions].join('\n'),
    DATA_COLLECTION: JSON.stringify(dataCollection),
    SCREENSHOT_SIZE: `${SCREENSHOT.width} x ${SCREENSHOT.height}`,
  };
  files.set('README.txt', fill(readFileSync(join(STORE_DIR, 'zip-README.txt'), 'utf8'), values));
  files.set('reviewer-notes.txt', fill(readFileSync(join(STORE_DIR, 'reviewer-notes.txt'), 'utf8'), values));
  // The store icon: the program's icon at 96 pixels in 128, the margin
  // transparent, as the Chrome Web Store asks.
  const programIcon = readIcon(readFileSync(join(STORE_DIR, '..', '..', 'app', 'res', 'mirrowin.ico')));
  files.set('icon-128.png', iconPng(programIcon, { canvas: 128, scale: 96 / programIcon.size }));
  return files;
}
