// Local storage holds Max Chars, Allow Digits and the code page, and nothing
// else; blocked or full storage changes nothing but the remembering.
import { test, expect, formOf, press, SECRETS, sessionWithSecrets } from './fixtures.mjs';

// Everything a page of the origin can keep: local and session storage,
// cookies and IndexedDB databases.
async function everythingStored(page) {
  return page.evaluate(async () => ({
    local: Object.fromEntries(Object.entries(localStorage)),
    session: sessionStorage.length,
    cookies: document.cookie,
    databases: (await indexedDB.databases()).map((d) => d.name),
  }));
}

test('remembers Max Chars, Allow Digits and the code page, and nothing else', async ({ page, openPage }) => {
  const form = await openPage();
  const password = await sessionWithSecrets(page, form);

  const stored = await everythingStored(page);
  expect(stored).toEqual({
    local: { 'mirrowin.maxChars': '12', 'mirrowin.allowDigits': '1', 'mirrowin.codePage': '1251' },
    session: 0,
    cookies: '',
    databases: [],
  });
  const text = JSON.stringify(stored);
  for (const secret of [...Object.values(SECRETS), password]) expect(text).not.toContain(secret);

  await page.reload();
  const again = formOf(page);
  await expect(page.locator('html')).toHaveAttribute('data-state', 'ready');
  await expect(again.maxChars).toHaveValue('12');
  await expect(again.allowDigits).toBeChecked();
  await expect(again.codePage).toHaveValue('1251');
  for (const field of [again.keyPhrase, again.otherInfo, again.login, again.password]) await expect(field).toHaveValue('');
});

test('Max Chars and Allow Digits are kept by a press only; a typed value as it was typed', async ({ page, openPage }) => {
  const form = await openPage();
  await form.maxChars.fill('40');
  await form.allowDigits.check();
  await page.reload();
  await expect(formOf(page).maxChars).toHaveValue('8');
  await expect(formOf(page).allowDigits).not.toBeChecked();
  expect((await everythingStored(page)).local).toEqual({});

  await formOf(page).keyPhrase.fill('a phrase');
  await formOf(page).maxChars.fill('40');
  await press(page, () => formOf(page).create.click());
  await page.reload();
  await expect(formOf(page).maxChars).toHaveValue('40');
});

for (const [blocked, how] of [
  ['blocked', () => Object.defineProperty(window, 'localStorage', { get: () => { throw new DOMException('The operation is insecure.', 'SecurityError'); } })],
  ['full', () => { Storage.prototype.setItem = () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); }; }],
]) {
  test(`with storage ${blocked} the page works and remembers nothing`, async ({ context, page, openPage }) => {
    await page.addInitScript(how);
    const form = await openPage();
    await form.keyPhrase.fill(SECRETS.keyPhrase);
    await form.maxChars.fill('11');
    await form.codePage.selectOption('932');
    expect(await press(page, () => form.create.click())).toMatch(/^[a-z]{11}$/);
    await page.reload();
    await expect(page.locator('html')).toHaveAttribute('data-state', 'ready');
    await expect(formOf(page).maxChars).toHaveValue('8');
    // A page of the same origin with working storage finds it empty.
    const plain = await context.newPage();
    await openPage(plain);
    expect((await everythingStored(plain)).local).toEqual({});
  });
}

test('leaving the page takes the texts with it', async ({ page, openPage }) => {
  const form = await openPage();
  await form.keyPhrase.fill(SECRETS.keyPhrase);
  await form.otherInfo.fill(SECRETS.otherInfo);
  await form.login.fill(SECRETS.login);
  await press(page, () => form.create.click());
  await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true })));
  for (const field of [form.keyPhrase, form.otherInfo, form.login, form.password]) await expect(field).toHaveValue('');
  await expect(form.maxChars).toHaveValue('8');
});
