// Filling: the password (and the login) into the site's page as typing
// would, only where the popup may: the page it was opened on, its top frame,
// and an http page other than the machine's own only when the user says so.
// Where nothing can be filled the popup says why, and Copy still works.
import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test, expect, popupForm, press } from './fixtures.mjs';
import { CLI } from '../paths.mjs';

const PHRASE = 'QUIET #7 ZEBRA!';

async function created(popup, { login = '' } = {}) {
  const form = popupForm(popup);
  await form.keyPhrase.fill(PHRASE);
  await form.login.fill(login);
  return press(popup, () => form.create.click());
}

test('a login form: the password into the password field, the login into the empty user name; the popup says so and closes', async ({ page, sites, openPopup }) => {
  await page.goto(sites.https('login.example.co.uk', '/login'));
  const popup = await openPopup(page);
  const form = popupForm(popup);
  await expect(form.keyPhrase).toBeFocused();
  const password = await created(popup, { login: 'alice' });
  const closed = popup.waitForEvent('close');
  await form.fill.click();
  await expect(form.fillStatus).toHaveText('Filled the password and the login.');
  await closed;
  await expect(page.locator('#pass')).toHaveValue(password);
  await expect(page.locator('#user')).toHaveValue('alice');
});

test('a user name already typed is kept; the focused password field is the one filled', async ({ page, sites, openPopup }) => {
  await page.goto(sites.https('login.example.co.uk', '/signup'));
  await page.locator('#user').fill('typed-before');
  await page.locator('#again').focus();
  const popup = await openPopup(page);
  const password = await created(popup, { login: 'alice' });
  await popupForm(popup).fill.click();
  await expect(popupForm(popup).fillStatus).toHaveText(
    'Filled the password into both its fields; the user-name field already held a name, which was left as it was.',
  );
  // A sign-up form's two password fields both; nothing outside the form, nothing hidden.
  await expect(page.locator('#pass')).toHaveValue(password);
  await expect(page.locator('#again')).toHaveValue(password);
  await expect(page.locator('#hidden-elsewhere')).toHaveValue('');
  await expect(page.locator('#user')).toHaveValue('typed-before');
  await expect(page.locator('#email')).toHaveValue('me@example.net');
});

test('a field that takes its value from input events only gets it', async ({ page, sites, openPopup }) => {
  await page.goto(sites.https('me.github.io', '/controlled'));
  const popup = await openPopup(page);
  const password = await created(popup);
  await popupForm(popup).fill.click();
  await expect(page.locator('#state')).toHaveText(password);
});

test('Enter in the key phrase creates and fills at once, and the page never sees a key of the phrase', async ({ page, sites, openPopup }) => {
  await page.goto(sites.https('login.example.co.uk', '/watching'));
  const popup = await openPopup(page);
  const form = popupForm(popup);
  await form.login.fill('alice');
  await form.keyPhrase.focus();
  await popup.keyboard.type(PHRASE);
  const closed = popup.waitForEvent('close');
  await popup.keyboard.press('Enter');
  await closed;
  const password = await page.locator('#pass').inputValue();
  expect(password).toMatch(/^[a-z]{8}$/);
  const seen = await page.evaluate(() => window.seen);
  expect(seen.length, 'the fill gives input and change events').toBeGreaterThan(0);
  const values = await page.locator('input').evaluateAll((fields) => fields.map((f) => f.value));
  const text = JSON.stringify([seen, values]);
  // The phrase's letters are upper case and marks; a password and the login have none.
  for (const character of new Set(PHRASE.replace(/[ 7]/g, ''))) expect(text).not.toContain(character);
  expect(await page.content()).not.toContain(PHRASE);
  expect(seen.map(([type]) => type)).not.toContain('keydown');
});

test('a login inside a frame of another site is not filled: the popup says why, and Copy works', async ({ page, context, sites, openPopup }) => {
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await page.goto(sites.https('www.example.com', '/framed'));
  const framed = page.frameLocator('iframe');
  await expect(framed.locator('#pass')).toBeVisible();
  const popup = await openPopup(page);
  const form = popupForm(popup);
  await expect(form.fillStatus).toHaveText('This page shows no password field now; Fill looks again when pressed.');
  const password = await created(popup);
  await form.fill.click();
  await expect(form.fillStatus).toHaveText('This page has no password field to fill; copy the password instead.');
  await form.copy.click();
  await expect(popup.locator('#status')).toHaveText(/^Copied\./);
  expect(await popup.evaluate(() => navigator.clipboard.readText())).toBe(password);
  await expect(framed.locator('#pass')).toHaveValue('');
  // Enter in the key phrase creates, and finds nothing to fill.
  await form.keyPhrase.press('Enter');
  await expect(form.password).toHaveValue(password);
  expect(popup.isClosed()).toBe(false);
});

test('an http page is filled only once the user ticks the box', async ({ page, sites, openPopup }) => {
  await page.goto(sites.http('shop.example.com', '/login'));
  const popup = await openPopup(page);
  const form = popupForm(popup);
  await expect(form.insecure).toBeVisible();
  await expect(form.insecure).not.toBeChecked();
  const password = await created(popup);
  await form.fill.click();
  await expect(form.fillStatus).toHaveText('This page is not secure (http): tick the box to fill it anyway, or copy the password.');
  await expect(page.locator('#pass')).toHaveValue('');
  // Enter in the key phrase does not get past the box either.
  await form.keyPhrase.press('Enter');
  await expect(page.locator('#pass')).toHaveValue('');
  await form.insecure.check();
  await form.fill.click();
  await expect(page.locator('#pass')).toHaveValue(password);
});

for (const host of ['localhost', '127.0.0.1']) {
  test(`http on the machine's own name (${host}) is filled without asking`, async ({ page, sites, openPopup }) => {
    await page.goto(sites.http(host, '/login'));
    const popup = await openPopup(page);
    const form = popupForm(popup);
    await expect(form.insecure).toBeHidden();
    const password = await created(popup);
    await form.fill.click();
    await expect(page.locator('#pass')).toHaveValue(password);
  });
}

test('a tab that has left the page the popup was opened on is not filled', async ({ page, sites, openPopup }) => {
  await page.goto(sites.https('login.example.co.uk', '/login'));
  const popup = await openPopup(page);
  const form = popupForm(popup);
  await created(popup);
  // Another site, with a password field of its own.
  await page.goto(sites.https('evil.example.net', '/login'));
  await form.fill.click();
  await expect(form.fillStatus).toHaveText('The tab has left the page this window was opened on: nothing was filled. Open Mirrowin again there.');
  await expect(page.locator('#pass')).toHaveValue('');
  await form.keyPhrase.press('Enter');
  await expect(page.locator('#pass')).toHaveValue('');
  expect(popup.isClosed()).toBe(false);
});

test('a page without a password field, and a page no extension may enter, are told apart', async ({ page, sites, openPopup }) => {
  await page.goto(sites.https('login.example.co.uk', '/plain'));
  let popup = await openPopup(page);
  await expect(popupForm(popup).fillStatus).toHaveText('This page shows no password field now; Fill looks again when pressed.');
  await popup.close();
  await page.goto('chrome://version/');
  popup = await openPopup(page);
  await expect(popupForm(popup).fillStatus).toHaveText('Mirrowin fills web pages only; copy the password instead.');
  await created(popup);
  await popupForm(popup).fill.click();
  await expect(popupForm(popup).fillStatus).toHaveText('Mirrowin fills web pages only; copy the password instead.');
});

test("a key phrase of a million characters fills mirrowin-cli's password, the first time", async ({ page, sites, openPopup }) => {
  const phrase = Array.from({ length: 1_000_000 }, (_, i) => 'aé Qz9'[(i * 7919) % 6]).join('');
  const cli = execFileSync(CLI, ['--other-info', 'example.co.uk', '--max-chars', '16', '--digits'], {
    input: `${phrase}\n`,
    env: { ...process.env, XDG_CONFIG_HOME: mkdtempSync(join(tmpdir(), 'mirrowin-cli-')) },
    encoding: 'utf8',
    timeout: 60_000,
  }).trim();
  await page.goto(sites.https('login.example.co.uk', '/login'));
  const popup = await openPopup(page);
  const form = popupForm(popup);
  await form.codePage.selectOption('1252');
  await form.maxChars.fill('16');
  await form.allowDigits.check();
  await form.keyPhrase.evaluate((field, text) => (field.value = text), phrase);
  const closed = popup.waitForEvent('close');
  await form.keyPhrase.press('Enter');
  await closed;
  await expect(page.locator('#pass')).toHaveValue(cli);
});
