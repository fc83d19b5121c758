// The site list's file: what an export writes is what an import reads, and
// anything else is refused with a message that names what is wrong; what
// an import must show first; whatever the store takes, the file carries.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { CHROMIUM_TREE } from '../paths.mjs';

// As built: the modules import the page's code pages and engine from the tree.
const built = (name) => import(pathToFileURL(join(CHROMIUM_TREE, name)).href);
const { MAX_FILE_BYTES, MAX_TEXT, SiteListError, importConcerns, mergeSites, parseSiteList, siteListText, siteStore } =
  await built('site_memory.mjs');
const { ENGINE, SITE_TABLE } = await built('engine_data.mjs');
const { startEngine } = await built('page/engine_start.mjs');
const { base64Bytes } = await built('page/page_tables.mjs');

const engine = startEngine(ENGINE);
const table = base64Bytes(SITE_TABLE);
const siteTextOf = (text) => engine.siteText(text, table).text ?? null;
const parse = (text) => parseSiteList(text, siteTextOf);

const GOOD = { otherInfo: 'Example bank', login: 'alice', maxChars: 12, allowDigits: true, codePage: 1251 };
const file = (sites, extra = {}) => JSON.stringify({ format: 'mirrowin-sites', version: 1, sites, ...extra });
const refused = (text, message) =>
  assert.throws(() => parse(text), (error) => error instanceof SiteListError && message.test(error.message), text.slice(0, 80));

// A storage area in memory, as storage.local keeps values (a copy of JSON).
function memoryArea() {
  const held = {};
  return {
    held,
    get: async (key) => ({ [key]: held[key] === undefined ? undefined : JSON.parse(held[key]) }),
    set: async (items) => {
      for (const [key, value] of Object.entries(items)) held[key] = JSON.stringify(value);
    },
  };
}

describe('the site list file', () => {
  test('round-trips every field', () => {
    const sites = new Map([
      ['example.co.uk', GOOD],
      ['bücher.de', { ...GOOD, login: '', maxChars: -2147483648, allowDigits: false, codePage: 932 }],
      ['constructor', { ...GOOD, otherInfo: 'constructor' }],
      ['[::1]', GOOD],
      ['192.168.1.1', GOOD],
      ['barclaysco.uk', { ...GOOD, acceptedTwin: 'barclays.co.uk' }],
    ]);
    assert.deepEqual(parse(siteListText(sites)), sites);
    assert.deepEqual(parse(siteListText(new Map())), new Map());
  });

  test('refuses what is not such a list, naming what is wrong', () => {
    const cases = [
      ['', /not JSON/],
      ['[]', /not a list of sites/],
      ['null', /not a list of sites/],
      [JSON.stringify({ format: 'other', version: 1, sites: {} }), /"format" is not "mirrowin-sites"/],
      [JSON.stringify({ format: 'mirrowin-sites', version: '1', sites: {} }), /version is not 1/],
      [file({}, { extra: 1 }), /unknown field "extra"/],
      [file({}, { keyPhrase: 'x' }), /"keyPhrase": a key phrase or password is never kept/],
      [JSON.stringify({ format: 'mirrowin-sites', version: 1, sites: [] }), /"sites" is not an object/],
      [file({ 'a.example': [] }), /the site "a.example" is not described by an object/],
      [file({ 'a.example': { ...GOOD, password: 'x' } }), /"password": a key phrase or password is never kept/],
      [file({ 'a.example': { ...GOOD, key_phrase: 'x' } }), /"key_phrase": a key phrase or password is never kept/],
      [file({ 'a.example': { ...GOOD, colour: 'x' } }), /unknown field "colour"/],
      [file({ 'a.example': { ...GOOD, login: 5 } }), /"login" is not a text/],
      [file({ 'a.example': { ...GOOD, otherInfo: 'x'.repeat(MAX_TEXT + 1) } }), /"otherInfo" is longer than 10000/],
      [file({ 'a.example': { ...GOOD, maxChars: 8.5 } }), /"maxChars" is not a whole number/],
      [file({ 'a.example': { ...GOOD, maxChars: 2 ** 31 } }), /"maxChars" is not a whole number/],
      [file({ 'a.example': { ...GOOD, allowDigits: 1 } }), /"allowDigits" is not true or false/],
      [file({ 'a.example': { ...GOOD, codePage: '1252' } }), /"codePage" is not one of the code pages/],
      [file(Object.fromEntries(Array.from({ length: 10_001 }, (_, i) => [`s${i}`, GOOD]))), /more than 10000 sites/],
      [' '.repeat(MAX_FILE_BYTES + 1), /larger than 1048576 bytes/],
    ];
    for (const [text, message] of cases) refused(text, message);
  });

  test('refuses a name that is not the site text of itself, or hides what it shows', () => {
    const cases = [
      ['', /has a name no web address has/],
      ['EXAMPLE.ORG', /is no site's text: the site's text of that name is "example.org"/],
      ['www.example.net', /the site's text of that name is "example.net"/],
      ['https://example.com/', /the site's text of that name is "example.com"/],
      ['example.com:8080', /the site's text of that name is "example.com"/],
      ['evil.example/@bank.example', /the site's text of that name is "evil.example"/],
      ['<b>example.com</b>', /has a name no web address has/],
      ['xn--mnchen-3ya.de', /the site's text of that name is "münchen.de"/],
      ['moc.elgoog\u202e', /"moc.elgoog<U\+202E>" has a name with characters that hide or reorder what it shows/],
      ['exam\u200bple.com', /<U\+200B>/],
      ['exa\tmple.com', /"exa<U\+0009>mple.com" has a name with characters/],
      ['example\ud800.com', /<U\+D800>/],
      ['__proto__', /"__proto__" has a name the list does not keep/],
    ];
    for (const [name, message] of cases) refused(file({ [name]: GOOD }), message);
    refused(file({ 'barclaysco.uk': { ...GOOD, acceptedTwin: 'www.barclays.co.uk' } }),
      /the twin of the site "barclaysco.uk": the site "www.barclays.co.uk" is no site's text/);
    refused(file({ 'barclaysco.uk': { ...GOOD, acceptedTwin: true } }), /"acceptedTwin" is not a text/);
  });

  test('refuses a key that stands twice in one object, anywhere in the file', () => {
    refused(`{"format":"mirrowin-sites","version":1,"sites":{"a.example":${JSON.stringify(GOOD)},"a.example":${JSON.stringify(GOOD)}}}`,
      /holds "a.example" twice in one object/);
    refused(`{"format":"mirrowin-sites","version":1,"version":1,"sites":{}}`, /holds "version" twice/);
    refused(`{"format":"mirrowin-sites","version":1,"sites":{"a.example":{"otherInfo":"x","otherInfo":"bank.example","login":"","maxChars":8,"allowDigits":false,"codePage":1252}}}`,
      /holds "otherInfo" twice/);
    // Written another way, a key is still the same key; texts that look like keys are none.
    refused(`{"format":"mirrowin-sites","version":1,"sites":{"a.example":${JSON.stringify(GOOD)}, "a.\\u0065xample" :${JSON.stringify(GOOD)}}}`,
      /holds "a.example" twice/);
    const quoted = { ...GOOD, otherInfo: '"otherInfo": {"login":', login: 'a\\"b' };
    assert.deepEqual(parse(file({ 'a.example': quoted, 'b.example': quoted })).get('b.example'), quoted);
  });

  test('an import adds new sites and replaces those of the same name, by their own names only', () => {
    const { sites, added, replaced } = mergeSites(
      new Map([['a.example', GOOD], ['b.example', GOOD]]),
      new Map([['b.example', { ...GOOD, login: 'bob' }], ['c.example', GOOD], ['constructor', GOOD], ['tostring', GOOD]]),
    );
    assert.deepEqual(added, ['c.example', 'constructor', 'tostring']);
    assert.deepEqual(replaced, ['b.example']);
    assert.deepEqual([...sites.keys()].sort(), ['a.example', 'b.example', 'c.example', 'constructor', 'tostring']);
    assert.equal(sites.get('b.example').login, 'bob');
  });

  test('shows first what would give a site another\'s password or a weak one', () => {
    const sites = new Map([
      ['example.com', { ...GOOD, otherInfo: 'bank.example', maxChars: 8 }],
      ['example.net', { ...GOOD, otherInfo: 'https://www.bank.example/login', maxChars: 2 }],
      ['example.org', { ...GOOD, otherInfo: 'Example.org', maxChars: 16 }],
      ['shop.example', { ...GOOD, otherInfo: 'my shop', maxChars: 7 }],
      ['a.example', { ...GOOD, otherInfo: 'bank', maxChars: 1 }],
      ['b.example', { ...GOOD, otherInfo: '', maxChars: 0 }],
      ['c.example', { ...GOOD, maxChars: 18 }],
      ['d.example', { ...GOOD, maxChars: -2147483648 }],
      ['e.example', { ...GOOD, maxChars: 17 }],
      ['barclaysco.uk', { ...GOOD, acceptedTwin: 'barclays.co.uk' }],
    ]);
    assert.deepEqual(importConcerns(sites, siteTextOf), [
      { site: 'example.com', confirm: true, text: 'example.com would get the password of bank.example: its Other information is "bank.example".' },
      { site: 'example.net', confirm: true, text: 'example.net would get the password of bank.example: its Other information is "https://www.bank.example/login".' },
      { site: 'example.net', confirm: false, text: 'example.net has Max Chars 2: a password of fewer than 8 characters is easier to guess.' },
      { site: 'shop.example', confirm: false, text: 'shop.example has Max Chars 7: a password of fewer than 8 characters is easier to guess.' },
      { site: 'a.example', confirm: true, text: 'a.example has Max Chars 1: its password would be 1 character.' },
      { site: 'b.example', confirm: true, text: 'b.example has Max Chars 0: its password would be 0 characters.' },
      { site: 'c.example', confirm: true, text: 'c.example has Max Chars 18: its password would be all 17 characters, a blank the last.' },
      { site: 'd.example', confirm: true, text: 'd.example has Max Chars -2147483648: its password would be all 17 characters, a blank the last.' },
      { site: 'barclaysco.uk', confirm: true, text: 'barclaysco.uk would get the password of barclays.co.uk without a question: the two share one password.' },
    ]);
  });
});

describe('the store', () => {
  test('keeps only the fields of an entry, and looks sites up by their own names', async () => {
    const area = memoryArea();
    const store = siteStore(area);
    assert.deepEqual(await store.remember('a.example', { ...GOOD, password: 'secret', keyPhrase: 'phrase' }), GOOD);
    assert.deepEqual(await store.all(), new Map([['a.example', GOOD]]));
    for (const name of ['constructor', 'toString', 'hasOwnProperty', '__proto__', 'valueOf']) assert.equal(await store.entry(name), undefined, name);
    await store.remember('constructor', { ...GOOD, login: 'intranet' });
    assert.equal((await store.entry('constructor')).login, 'intranet');
    await store.forget('a.example');
    assert.deepEqual([...(await store.all()).keys()], ['constructor']);
  });

  test('remembers what its file can carry back, and refuses more, remembering nothing', async () => {
    const area = memoryArea();
    const store = siteStore(area);
    await store.remember('a.example', { ...GOOD, otherInfo: 'é'.repeat(MAX_TEXT), login: 'x'.repeat(MAX_TEXT) });
    const before = structuredClone(area.held);
    for (const [site, entry, message] of [
      ['b.example', { ...GOOD, otherInfo: 'x'.repeat(MAX_TEXT + 1) }, /^its Other information is longer than 10000 characters/],
      ['b.example', { ...GOOD, login: 'x'.repeat(MAX_TEXT + 1) }, /^its Login is longer than 10000 characters/],
      ['__proto__', GOOD, /does not keep a site of that name/],
    ])
      await assert.rejects(store.remember(site, entry), (error) => error instanceof SiteListError && message.test(error.message));
    assert.deepEqual(area.held, before);
    // Filled to the file's size, a site more is refused.
    const big = { ...GOOD, otherInfo: '\u0001'.repeat(MAX_TEXT) };
    let count = 0;
    await assert.rejects(async () => {
      for (;;) await store.remember(`s${count++}.example`, big);
    }, /a list's file holds at most 1048576 bytes/);
    assert.ok(count > 10, `${count} sites`);
    const all = await store.all();
    assert.deepEqual(parse(siteListText(all)), all);
  });
});
