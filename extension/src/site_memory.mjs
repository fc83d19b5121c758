// What the extension remembers for each site, in the browser's local
// storage for extensions and nowhere else: for the site's text, what the
// user used there at the last press of "Create Password..." (the Other
// information as typed, the login, Max Chars, Allow Digits and the code
// page). Never the key phrase, never a password. The list goes to and comes
// from a JSON file of this form:
//   { "format": "mirrowin-sites", "version": 1,
//     "sites": { "<site's text>": { "otherInfo": "...", "login": "...",
//       "maxChars": 8, "allowDigits": false, "codePage": 1252,
//       "acceptedTwin": "<its look-alike twin>" } } }
// ("acceptedTwin" only where the user accepted that the site's text
// gives the password of that other site, its look-alike twin).
// Whatever the popup can remember, the file can carry back: both keep to
// the same limits (a list the file could not hold is not remembered).
//
// Lists are Maps, looked up by their own entries only: a site named
// "constructor" is a name like any other.
import { CODE_PAGE_NAMES } from './page/code_pages.mjs';

export const SITES_KEY = 'sites';
export const FILE_FORMAT = 'mirrowin-sites';
const FILE_VERSION = 1;
// Far above any real list, far below what would burden the storage.
export const MAX_FILE_BYTES = 1 << 20;
export const MAX_SITES = 10_000;
export const MAX_TEXT = 10_000;
const ENTRY_FIELDS = ['otherInfo', 'login', 'maxChars', 'allowDigits', 'codePage'];
const OPTIONAL_FIELDS = ['acceptedTwin'];
const SECRET_FIELD = /key.?phrase|pass(word|phrase)?|secret/i;
// Characters that change how a name shows, or show nothing: controls,
// format characters (the bidirectional overrides among them), lone
// surrogates, line and paragraph separators.
const HIDDEN_CHARACTER = /[\p{Cc}\p{Cf}\p{Cs}\p{Zl}\p{Zp}]/u;
// The password's length: two blocks of 8 and a blank.
const PASSWORD_LENGTH = 17;
const SHORT_PASSWORD = 8;

export class SiteListError extends Error {}

const isPlainObject = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);
const utf8Length = (text) => new TextEncoder().encode(text).length;

// The entry to remember for a press.
export function siteEntry({ otherInfo, login, maxChars, allowDigits, codePage, acceptedTwin }) {
  return { otherInfo, login, maxChars, allowDigits, codePage, ...(acceptedTwin === undefined ? {} : { acceptedTwin }) };
}

// `text` with each hidden character written as its code point, so that a
// message shows what is there.
export const visible = (text) =>
  text.replace(new RegExp(HIDDEN_CHARACTER.source, 'gu'), (c) => `<U+${c.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')}>`);

// Why `site` cannot name a remembered site, or null: a name is the site's
// text of itself (as the engine's `siteTextOf` gives it: null for none), and
// holds no character that hides or reorders what it shows.
export function siteNameFault(site, siteTextOf) {
  const where = `the site "${visible(site)}"`;
  if (HIDDEN_CHARACTER.test(site)) return `${where} has a name with characters that hide or reorder what it shows`;
  if (site === '__proto__') return `${where} has a name the list does not keep`;
  const text = siteTextOf(site);
  if (text === null) return `${where} has a name no web address has`;
  if (text !== site) return `${where} is no site's text: the site's text of that name is "${visible(text)}"`;
  return null;
}

// Why `entry` (under the site's text `site`) is not one this list keeps, or null.
function entryFault(site, entry) {
  const where = `the site "${site}"`;
  if (!isPlainObject(entry)) return `${where} is not described by an object`;
  for (const key of Object.keys(entry)) {
    if (SECRET_FIELD.test(key)) return `${where} holds a field "${key}": a key phrase or password is never kept`;
    if (!ENTRY_FIELDS.includes(key) && !OPTIONAL_FIELDS.includes(key)) return `${where} holds an unknown field "${key}"`;
  }
  for (const key of ENTRY_FIELDS) if (!Object.hasOwn(entry, key)) return `${where} lacks its field "${key}"`;
  for (const key of ['otherInfo', 'login']) {
    if (typeof entry[key] !== 'string') return `${where}: "${key}" is not a text`;
    if (entry[key].length > MAX_TEXT) return `${where}: "${key}" is longer than ${MAX_TEXT} characters`;
  }
  if (!Number.isInteger(entry.maxChars) || entry.maxChars < -(2 ** 31) || entry.maxChars >= 2 ** 31)
    return `${where}: "maxChars" is not a whole number of the program's range`;
  if (typeof entry.allowDigits !== 'boolean') return `${where}: "allowDigits" is not true or false`;
  if (!CODE_PAGE_NAMES.has(entry.codePage)) return `${where}: "codePage" is not one of the code pages ${[...CODE_PAGE_NAMES.keys()].join(', ')}`;
  if (Object.hasOwn(entry, 'acceptedTwin') && typeof entry.acceptedTwin !== 'string')
    return `${where}: "acceptedTwin" is not a text`;
  return null;
}

// Why the popup's press cannot be remembered as `entry` for `site`, or null.
function rememberFault(site, entry) {
  if (site === '__proto__') return 'the list does not keep a site of that name';
  for (const [key, name] of [['otherInfo', 'Other information'], ['login', 'Login']])
    if (entry[key].length > MAX_TEXT) return `its ${name} is longer than ${MAX_TEXT} characters, more than a list of sites carries`;
  return null;
}

// Why `sites` is more than a file can carry, or null.
function sizeFault(sites) {
  if (sites.size > MAX_SITES) return `a list holds at most ${MAX_SITES} sites`;
  if (utf8Length(siteListText(sites)) > MAX_FILE_BYTES) return `a list's file holds at most ${MAX_FILE_BYTES} bytes`;
  return null;
}

// The first key that stands twice in one object of `text` (JSON that
// JSON.parse took, which keeps the last of them silently), or null.
function repeatedKey(text) {
  const objects = [];
  for (let at = 0; at < text.length; at++) {
    const c = text[at];
    if (c === '{') objects.push(new Set());
    else if (c === '}') objects.pop();
    else if (c === '"') {
      const start = at;
      for (at++; text[at] !== '"'; at++) if (text[at] === '\\') at++;
      let next = at + 1;
      while (' \t\n\r'.includes(text[next])) next++;
      // A text followed by a colon is a key of the innermost object.
      if (text[next] !== ':') continue;
      const key = JSON.parse(text.slice(start, at + 1));
      const keys = objects[objects.length - 1];
      if (keys.has(key)) return key;
      keys.add(key);
    }
  }
  return null;
}

// The sites of an exported list's text, as a Map; throws SiteListError
// naming what is wrong. `siteTextOf` is the engine's site text of a name.
export function parseSiteList(text, siteTextOf, byteLength = utf8Length(text)) {
  if (byteLength > MAX_FILE_BYTES) throw new SiteListError(`The file is larger than ${MAX_FILE_BYTES} bytes: it is no list of sites.`);
  let file;
  try {
    file = JSON.parse(text);
  } catch {
    throw new SiteListError('The file is not JSON: it is no list of sites, or it is damaged.');
  }
  const twice = repeatedKey(text);
  if (twice !== null) throw new SiteListError(`The file holds "${twice}" twice in one object: which of them is meant is unclear.`);
  if (!isPlainObject(file) || file.format !== FILE_FORMAT)
    throw new SiteListError(`The file is not a list of sites (its "format" is not "${FILE_FORMAT}").`);
  if (file.version !== FILE_VERSION) throw new SiteListError(`The file's version is not ${FILE_VERSION}.`);
  for (const key of Object.keys(file))
    if (!['format', 'version', 'sites'].includes(key)) {
      if (SECRET_FIELD.test(key)) throw new SiteListError(`The file holds a field "${key}": a key phrase or password is never kept.`);
      throw new SiteListError(`The file holds an unknown field "${key}".`);
    }
  if (!isPlainObject(file.sites)) throw new SiteListError('The file\'s "sites" is not an object.');
  const names = Object.keys(file.sites);
  if (names.length > MAX_SITES) throw new SiteListError(`The file holds more than ${MAX_SITES} sites.`);
  const sites = new Map();
  for (const site of names) {
    const entry = file.sites[site];
    const fault = siteNameFault(site, siteTextOf) ?? entryFault(site, entry);
    if (fault) throw new SiteListError(`In the file, ${fault}.`);
    const twinFault = entry.acceptedTwin === undefined ? null : siteNameFault(entry.acceptedTwin, siteTextOf);
    if (twinFault) throw new SiteListError(`In the file, the twin of the site "${site}": ${twinFault}.`);
    sites.set(site, siteEntry(entry));
  }
  return sites;
}

// What an import of `sites` should show first: for each entry whose
// password would not be its own site's, or would be far weaker than the
// program's, { site, text, confirm } (confirm: it is imported only once the
// user says so; else a warning).
export function importConcerns(sites, siteTextOf) {
  const concerns = [];
  for (const [site, { otherInfo, maxChars, acceptedTwin }] of sites) {
    if (acceptedTwin !== undefined)
      concerns.push({ site, confirm: true, text: `${site} would get the password of ${acceptedTwin} without a question: the two share one password.` });
    const other = /[.:]/.test(otherInfo) ? siteTextOf(otherInfo) : null;
    if (other !== null && other !== site)
      concerns.push({ site, confirm: true, text: `${site} would get the password of ${other}: its Other information is "${otherInfo}".` });
    if (maxChars < 2 || maxChars > PASSWORD_LENGTH) {
      const length = maxChars < 0 || maxChars > PASSWORD_LENGTH ? `all ${PASSWORD_LENGTH} characters, a blank the last` : `${maxChars} character${maxChars === 1 ? '' : 's'}`;
      concerns.push({ site, confirm: true, text: `${site} has Max Chars ${maxChars}: its password would be ${length}.` });
    } else if (maxChars < SHORT_PASSWORD) {
      concerns.push({ site, confirm: false, text: `${site} has Max Chars ${maxChars}: a password of fewer than ${SHORT_PASSWORD} characters is easier to guess.` });
    }
  }
  return concerns;
}

export function siteListText(sites) {
  return `${JSON.stringify({ format: FILE_FORMAT, version: FILE_VERSION, sites: Object.fromEntries(sites) }, null, 2)}\n`;
}

// `current` with `imported` added: { sites, added: [names], replaced: [names] };
// throws SiteListError when the list would be more than a file can carry.
export function mergeSites(current, imported) {
  const sites = new Map(current);
  const added = [];
  const replaced = [];
  for (const [site, entry] of imported) {
    (current.has(site) ? replaced : added).push(site);
    sites.set(site, entry);
  }
  const fault = sizeFault(sites);
  if (fault) throw new SiteListError(`With it the list would be too large: ${fault}.`);
  return { sites, added, replaced };
}

// The list in the extension's storage area (storage.local).
export function siteStore(area) {
  const all = async () => {
    const stored = (await area.get(SITES_KEY))[SITES_KEY];
    return new Map(isPlainObject(stored) ? Object.entries(stored) : []);
  };
  const save = (sites) => area.set({ [SITES_KEY]: Object.fromEntries(sites) });
  return {
    all,
    entry: async (site) => (await all()).get(site),
    // Remembers `values` for `site` and returns the entry; throws
    // SiteListError, remembering nothing, where the list's file could not
    // carry it.
    async remember(site, values) {
      const entry = siteEntry(values);
      const sites = await all();
      sites.set(site, entry);
      const fault = rememberFault(site, entry) ?? sizeFault(sites);
      if (fault) throw new SiteListError(`${fault}.`);
      await save(sites);
      return entry;
    },
    async forget(site) {
      const sites = await all();
      sites.delete(site);
      await save(sites);
    },
    forgetAll: () => save(new Map()),
    replaceAll: save,
  };
}
