// What the extension remembers: for each site, what was used there at the
// last press, and never a key phrase or a password; forgetting one site or
// all; the list to a JSON file and back, refusing any file that is not one
// and leaving the list exactly as it was.
import { readFileSync } from 'node:fs';
import { test, expect, popupForm, press, OPTIONS_URL } from './fixtures.mjs';

const PHRASE = 'Orchid LANTERN 42';

// Everything the extension keeps: its storage area and its origin's web storage.
async function everythingStored(context) {
  const page = await context.newPage();
  await page.goto(OPTIONS_URL);
  await expect(page.locator('html')).toHaveAttribute('data-state', 'ready');
  const stored = await page.evaluate(async () => ({
    area: await chrome.storage.local.get(null),
    session: await chrome.storage.session.get(null),
    sync: await chrome.storage.sync.get(null),
    local: { ...localStorage },
    databases: (await indexedDB.databases()).map((d) => d.name),
  }));
  await page.close();
  return stored;
}

test('what is filled is remembered for the site; the popup brings it back; forgetting it brings the proposal back', async ({ page, context, sites, openPopup }) => {
  await page.goto(sites.https('login.example.co.uk', '/login'));
  let popup = await openPopup(page);
  let form = popupForm(popup);
  const proposal = await form.otherInfo.inputValue();
  await expect(form.forget).toBeHidden();
  await form.keyPhrase.fill(PHRASE);
  await form.otherInfo.fill('Example bank');
  await form.login.fill('alice');
  await form.maxChars.fill('12');
  await form.allowDigits.check();
  await form.codePage.selectOption('1251');
  const password = await press(popup, () => form.create.click());
  // Other information of its own: remembered once filled in here.
  await expect(form.forget).toBeHidden();
  await form.fill.click();
  await form.fillItIn.click();
  await expect(page.locator('#pass')).toHaveValue(password);
  await expect(form.forget).toBeVisible();

  popup = await openPopup(page);
  form = popupForm(popup);
  await expect(form.keyPhrase).toHaveValue('');
  await expect(form.otherInfo).toHaveValue('Example bank');
  await expect(form.login).toHaveValue('alice');
  await expect(form.maxChars).toHaveValue('12');
  await expect(form.allowDigits).toBeChecked();
  await expect(form.codePage).toHaveValue('1251');
  await form.keyPhrase.fill(PHRASE);
  expect(await press(popup, () => form.create.click())).toBe(password);

  const stored = JSON.stringify(await everythingStored(context));
  expect(stored).toContain('Example bank');
  for (const secret of [PHRASE, password]) expect(stored).not.toContain(secret);

  await form.forget.click();
  await expect(form.fillStatus).toContainText('Forgotten');
  await expect(form.forget).toBeHidden();
  popup = await openPopup(page);
  await expect(popupForm(popup).otherInfo).toHaveValue(proposal);
  await expect(popupForm(popup).login).toHaveValue('');
});

// Remembers what a press on `host` used: Other information of its own once filled in.
async function remember(openPopup, page, sites, host, { otherInfo, login }) {
  await page.goto(sites.https(host, '/login'));
  const popup = await openPopup(page);
  const form = popupForm(popup);
  await form.keyPhrase.fill(PHRASE);
  if (otherInfo !== undefined) await form.otherInfo.fill(otherInfo);
  await form.login.fill(login);
  await press(popup, () => form.create.click());
  if (otherInfo !== undefined) {
    await form.fill.click();
    await form.fillItIn.click();
  }
  await expect(form.forget).toBeVisible();
  await popup.close();
}

async function openOptions(context) {
  const options = await context.newPage();
  await options.goto(OPTIONS_URL);
  await expect(options.locator('html')).toHaveAttribute('data-state', 'ready');
  return options;
}

async function importText(options, text, name = 'sites.json') {
  await options.locator('#import').setInputFiles({ name, mimeType: 'application/json', buffer: Buffer.from(text) });
}

test('the options page lists the sites, forgets one or all, and exports and imports the list', async ({ page, context, sites, openPopup }) => {
  await remember(openPopup, page, sites, 'login.example.co.uk', { otherInfo: 'bank', login: 'alice' });
  await remember(openPopup, page, sites, 'me.github.io', { otherInfo: 'pages', login: 'bob' });
  const options = await openOptions(context);
  const rows = options.locator('#sites tbody tr');
  await expect(rows).toHaveCount(2);
  await expect(rows.first()).toContainText('bank');

  // Export, then the list changed, then the export imported back.
  const download = options.waitForEvent('download');
  await options.getByRole('button', { name: 'Export...' }).click();
  const file = readFileSync(await (await download).path(), 'utf8');
  const exported = JSON.parse(file);
  expect(exported.format).toBe('mirrowin-sites');
  expect(Object.values(exported.sites).map((s) => s.login).sort()).toEqual(['alice', 'bob']);
  expect(file).not.toContain(PHRASE);

  const [first, second] = Object.keys(exported.sites).sort();
  await options.getByRole('button', { name: `Forget ${first}` }).click();
  await expect(rows).toHaveCount(1);
  await expect(options.getByRole('status')).toHaveText(`Forgotten: ${first}.`);

  const changed = structuredClone(exported);
  changed.sites[second].login = 'robert';
  changed.sites['new.example'] = { otherInfo: 'new', login: '', maxChars: 16, allowDigits: false, codePage: 932 };
  await importText(options, JSON.stringify(changed), 'changed.json');
  await expect(options.getByRole('status')).toHaveText(
    `Imported changed.json: added 2 (${[first, 'new.example'].sort().join(', ')}); replaced 1 (${second}).`,
  );
  await expect(rows).toHaveCount(3);
  await expect(options.locator('#sites')).toContainText('robert');

  await options.getByRole('button', { name: 'Forget all sites...' }).click();
  await options.getByRole('button', { name: 'Keep them' }).click();
  await expect(rows).toHaveCount(3);
  await options.getByRole('button', { name: 'Forget all sites...' }).click();
  await options.getByRole('button', { name: 'Forget all', exact: true }).click();
  await expect(rows).toHaveCount(0);
  await expect(options.getByText('No site is remembered.')).toBeVisible();
  expect((await everythingStored(context)).area.sites).toEqual({});
});

const GOOD = { otherInfo: 'x', login: 'y', maxChars: 8, allowDigits: true, codePage: 1252 };
const file = (sites, extra = {}) => JSON.stringify({ format: 'mirrowin-sites', version: 1, sites, ...extra });
const REFUSED = [
  ['not JSON', 'format: mirrowin-sites', 'The file is not JSON'],
  ['damaged', file({ 'a.example': GOOD }).slice(0, -3), 'The file is not JSON'],
  ['another format', JSON.stringify({ bookmarks: [] }), 'The file is not a list of sites'],
  ['another version', JSON.stringify({ format: 'mirrowin-sites', version: 2, sites: {} }), "The file's version is not 1"],
  ['a key phrase', file({ 'a.example': { ...GOOD, keyPhrase: 'secret' } }), 'holds a field "keyPhrase": a key phrase or password is never kept'],
  ['a password', file({ 'a.example': GOOD }, { password: 'abc' }), 'holds a field "password": a key phrase or password is never kept'],
  ['a field of the wrong type', file({ 'a.example': { ...GOOD, maxChars: '8' } }), '"maxChars" is not a whole number'],
  ['an unknown code page', file({ 'a.example': { ...GOOD, codePage: 65001 } }), '"codePage" is not one of the code pages'],
  ['a missing field', file({ 'a.example': { otherInfo: 'x', login: 'y', maxChars: 8, allowDigits: true } }), 'lacks its field "codePage"'],
  ['a huge file', file({ 'a.example': { ...GOOD, otherInfo: 'x'.repeat(1_100_000) } }), 'The file is larger than 1048576 bytes'],
];

test('an import that is not such a list is refused, naming what is wrong, and the list stays as it was', async ({ page, context, sites, openPopup }) => {
  await remember(openPopup, page, sites, 'login.example.co.uk', { otherInfo: 'bank', login: 'alice' });
  const before = (await everythingStored(context)).area;
  const options = await openOptions(context);
  for (const [what, text, message] of REFUSED) {
    await importText(options, text, 'bad.json');
    await expect(options.getByRole('alert'), what).toContainText('bad.json was not imported, and the list is as it was.');
    await expect(options.getByRole('alert'), what).toContainText(message);
    await expect(options.getByRole('status')).toHaveText('');
  }
  expect((await everythingStored(context)).area).toEqual(before);
  await expect(options.locator('#sites tbody tr')).toHaveCount(1);
});

test('an import that would give a site another site\'s password, or a weak one, is shown and waits for the user', async ({ context }) => {
  const options = await openOptions(context);
  const rows = options.locator('#sites tbody tr');
  const redirect = file({ 'example.com': { ...GOOD, otherInfo: 'bank.example' }, 'shop.example': { ...GOOD, maxChars: 6 } });
  await importText(options, redirect, 'redirect.json');
  const question = options.getByRole('group', { name: 'redirect.json holds sites whose passwords would not be their own, or would be weak:' });
  await expect(question).toBeVisible();
  await expect(question.getByRole('listitem')).toHaveText([
    'example.com would get the password of bank.example: its Other information is "bank.example".',
    'shop.example has Max Chars 6: a password of fewer than 8 characters is easier to guess.',
  ]);
  await expect(options.getByRole('button', { name: 'Do not import' })).toBeFocused();
  await options.getByRole('button', { name: 'Do not import' }).click();
  await expect(options.getByRole('status')).toHaveText('redirect.json was not imported: the list is as it was.');
  await expect(rows).toHaveCount(0);
  await importText(options, redirect, 'redirect.json');
  await options.getByRole('button', { name: 'Import all the same' }).click();
  await expect(rows).toHaveCount(2);
  // A warning alone asks nothing, and is said.
  await importText(options, file({ 'weak.example': { ...GOOD, maxChars: 4 } }), 'weak.json');
  await expect(options.getByRole('status')).toHaveText(
    'Imported weak.json: added 1 (weak.example); replaced none. weak.example has Max Chars 4: a password of fewer than 8 characters is easier to guess.',
  );
  await expect(rows).toHaveCount(3);
});

test('a name that is no site\'s text, a key written twice and __proto__ are refused, the list unchanged', async ({ context }) => {
  const options = await openOptions(context);
  for (const [text, message] of [
    [file({ 'EXAMPLE.ORG': GOOD }), 'the site\'s text of that name is "example.org"'],
    [file({ 'moc.elgoog\u202e': GOOD }), '"moc.elgoog<U+202E>" has a name with characters that hide or reorder what it shows'],
    [`{"format":"mirrowin-sites","version":1,"sites":{"a.example":${JSON.stringify(GOOD)},"a.example":${JSON.stringify(GOOD)}}}`, 'holds "a.example" twice in one object'],
    [`{"format":"mirrowin-sites","version":1,"sites":{"__proto__":${JSON.stringify(GOOD)}}}`, '"__proto__" has a name the list does not keep'],
  ]) {
    await importText(options, text, 'bad.json');
    await expect(options.getByRole('alert')).toContainText(message);
  }
  await expect(options.locator('#sites tbody tr')).toHaveCount(0);
});

test('a site named like a property of every object (an intranet name) is remembered and restored as any other', async ({ page, sites, openPopup }) => {
  await page.goto(sites.https('constructor', '/login'));
  let popup = await openPopup(page);
  let form = popupForm(popup);
  await expect(form.otherInfo).toHaveValue('constructor');
  await expect(form.forget).toBeHidden();
  await form.keyPhrase.fill(PHRASE);
  await form.login.fill('alice');
  await press(popup, () => form.create.click());
  popup = await openPopup(page);
  form = popupForm(popup);
  await expect(form.otherInfo).toHaveValue('constructor');
  await expect(form.login).toHaveValue('alice');
  await expect(form.forget).toBeVisible();
});

test('Other information longer than a list carries is filled but not remembered, and the popup says so; up to it, it comes back through a file', async ({ page, context, sites, openPopup }) => {
  await page.goto(sites.https('login.example.co.uk', '/login'));
  let popup = await openPopup(page);
  let form = popupForm(popup);
  await form.keyPhrase.fill(PHRASE);
  await form.otherInfo.fill('x'.repeat(10_001));
  const password = await press(popup, () => form.create.click());
  await form.fill.click();
  await form.fillItIn.click();
  await expect(form.fillStatus).toHaveText(
    'Filled the password. Not remembered for example.co.uk: its Other information is longer than 10000 characters, more than a list of sites carries.',
  );
  await expect(page.locator('#pass')).toHaveValue(password);
  await expect(form.forget).toBeHidden();

  await form.otherInfo.fill('x'.repeat(10_000));
  await press(popup, () => form.create.click());
  await form.fill.click();
  await form.fillItIn.click();
  await expect(form.forget).toBeVisible();
  const options = await openOptions(context);
  const download = options.waitForEvent('download');
  await options.getByRole('button', { name: 'Export...' }).click();
  const exported = readFileSync(await (await download).path(), 'utf8');
  await options.getByRole('button', { name: 'Forget all sites...' }).click();
  await options.getByRole('button', { name: 'Forget all', exact: true }).click();
  await importText(options, exported, 'mirrowin-sites.json');
  await expect(options.getByRole('status')).toHaveText('Imported mirrowin-sites.json: added 1 (example.co.uk); replaced none.');
  popup = await openPopup(page);
  await expect(popupForm(popup).otherInfo).toHaveValue('x'.repeat(10_000));
});
