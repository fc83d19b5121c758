// The form as the dialog's user knows it: fields in the dialog's order and
// tab order, Enter pressing "Create Password...", Max Chars taking typed
// values by the dialog's rule, the arrows, refusals, the hidden key phrase,
// the code pages, Copy and the link.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { test, expect, formOf, press, PAGE_URL } from './fixtures.mjs';
import { CLI, GENERATED, PAGE, TABLES } from '../paths.mjs';

// Frozen: "example.com", "correct horse battery staple", "alice".
const LETTERS = 'sweeawsqumfyycbo ';
const WITH_DIGITS = 'uya06o48web44sx6 ';

async function fillExample(form, maxChars = '16', digits = false) {
  await form.keyPhrase.fill('correct horse battery staple');
  await form.otherInfo.fill('example.com');
  await form.login.fill('alice');
  await form.maxChars.fill(maxChars);
  await form.allowDigits.setChecked(digits);
}

test('the key phrase has the focus first; Tab goes in the dialog order with a visible focus', async ({ page, openPage }) => {
  const form = await openPage();
  await expect(form.keyPhrase).toBeFocused();
  const order = [
    form.keyPhrase, form.showKeyPhrase, form.otherInfo, form.login, form.password, form.copy,
    form.maxChars, form.allowDigits, form.codePage, form.create, form.link,
  ];
  for (const [i, control] of order.entries()) {
    if (i > 0) await page.keyboard.press('Tab');
    await expect(control).toBeFocused();
    const ring = await control.evaluate((e) => {
      const style = getComputedStyle(e);
      return { visible: e.matches(':focus-visible'), style: style.outlineStyle, width: parseFloat(style.outlineWidth) };
    });
    expect(ring.visible && ring.style !== 'none' && ring.width >= 2, `focus ring ${i}: ${JSON.stringify(ring)}`).toBe(true);
  }
  for (const control of order.slice(0, -1).reverse()) {
    await page.keyboard.press('Shift+Tab');
    await expect(control).toBeFocused();
  }
});

test('the keyboard alone makes and shows a password', async ({ page, openPage }) => {
  const form = await openPage();
  const keys = page.keyboard;
  await keys.type('correct horse battery staple');
  await keys.press('Tab');
  await keys.press('Space');
  await expect(form.keyPhrase).toHaveAttribute('type', 'text');
  await keys.press('Tab');
  await keys.type('example.com');
  await keys.press('Tab');
  await keys.type('alice');
  await keys.press('Tab'); // Password
  await keys.press('Tab'); // Copy
  await keys.press('Tab');
  for (let i = 0; i < 8; i++) await keys.press('ArrowUp');
  await expect(form.maxChars).toHaveValue('16');
  await keys.press('Tab');
  await keys.press('Space');
  await keys.press('Tab'); // Code page
  await keys.press('Tab');
  await expect(form.create).toBeFocused();
  expect(await press(page, () => keys.press('Enter'))).toBe(WITH_DIGITS.slice(0, 16));
});

test('Enter in any field presses "Create Password..."', async ({ page, openPage }) => {
  const form = await openPage();
  await fillExample(form, '9');
  for (const field of [form.keyPhrase, form.otherInfo, form.login, form.password, form.maxChars, form.allowDigits, form.codePage]) {
    await field.focus();
    expect(await press(page, () => field.press('Enter'))).toBe(LETTERS.slice(0, 9));
  }
  expect(await press(page, () => form.create.press('Space'))).toBe(LETTERS.slice(0, 9));
});

test('Max Chars takes what the dialog takes, shown back as a number', async ({ page, openPage }) => {
  const form = await openPage();
  const cases = [
    [' 12 ', '12', LETTERS.slice(0, 12)],
    ['+9', '9', LETTERS.slice(0, 9)],
    ['08', '8', LETTERS.slice(0, 8)],
    ['\t3\t', '3', LETTERS.slice(0, 3)],
    ['0', '0', ''],
    ['17', '17', LETTERS],
    ['-1', '-1', LETTERS.slice(0, 8) + ' '],
    ['18', '18', LETTERS],
    ['2147483647', '2147483647', LETTERS],
    ['-2147483648', '-2147483648', LETTERS.slice(0, 8) + ' '],
    [' '.repeat(29) + '5', '5', LETTERS.slice(0, 5)],
  ];
  await fillExample(form);
  for (const [typed, shown, password] of cases) {
    await form.maxChars.fill(typed);
    expect(await press(page, () => form.create.click()), JSON.stringify(typed)).toBe(password);
    await expect(form.maxChars).toHaveValue(shown);
    await expect(form.maxChars).toHaveAttribute('aria-valuenow', shown);
    await expect(form.alert).toBeEmpty();
  }
});

test('a Max Chars the dialog refuses says "Please enter an integer." and keeps what was there', async ({ page, openPage }) => {
  const form = await openPage();
  await fillExample(form, '5', false);
  expect(await press(page, () => form.create.click())).toBe('sweea');
  for (const typed of ['', ' ', 'abc', '1 2', '12a', '2147483648', '-2147483649', ' '.repeat(31) + '5', '１２', '8.0', '--1']) {
    await form.maxChars.fill(typed);
    // Allow Digits comes after Max Chars: it keeps its value too.
    await form.allowDigits.check();
    expect(await press(page, () => form.create.click()), JSON.stringify(typed)).toBe('sweea');
    await expect(form.alert).toHaveText('Please enter an integer.');
    await expect(form.maxChars).toHaveValue('5');
    await expect(form.allowDigits).not.toBeChecked();
    await expect(form.maxChars).toBeFocused();
    expect(await form.maxChars.evaluate((e) => [e.selectionStart, e.selectionEnd])).toEqual([0, 1]);
  }
  await form.maxChars.fill('7');
  await form.allowDigits.check();
  expect(await press(page, () => form.create.click())).toBe(WITH_DIGITS.slice(0, 7));
  await expect(form.alert).toBeEmpty();
});

test('the arrows step Max Chars from 2 to 16 and stop there', async ({ page, openPage }) => {
  const form = await openPage();
  const up = page.locator('[data-step="1"]');
  const down = page.locator('[data-step="-1"]');
  const steps = [
    ['15', 'ArrowUp', '16'], ['16', 'ArrowUp', '16'], ['3', 'ArrowDown', '2'], ['2', 'ArrowDown', '2'],
    ['40', 'ArrowUp', '16'], ['-7', 'ArrowDown', '2'], [' 9 ', 'ArrowUp', '10'],
    // no integer: the arrows go on from the value last taken (8 at first)
    ['abc', 'ArrowUp', '9'],
  ];
  for (const [typed, key, result] of steps) {
    await form.maxChars.fill(typed);
    await form.maxChars.press(key);
    await expect(form.maxChars, `${typed} ${key}`).toHaveValue(result);
    await expect(form.maxChars).toHaveAttribute('aria-valuenow', result);
  }
  await form.maxChars.fill('15');
  await up.click();
  await up.click();
  await expect(form.maxChars).toHaveValue('16');
  await form.maxChars.fill('3');
  await down.click();
  await down.click();
  await expect(form.maxChars).toHaveValue('2');
  await expect(up).toHaveAttribute('tabindex', '-1');
});

test('a letter the code page holds only decomposed is refused: named with the letter and mark that work, but never in the key phrase', async ({ page, openPage }) => {
  const form = await openPage();
  await form.codePage.selectOption('1258');
  await fillExample(form);
  await form.login.fill('vi\u1ec7t');
  expect(await press(page, () => form.create.click())).toBe('');
  await expect(form.alert).toHaveText(
    'The Login holds U+1EC7, which the Windows program cannot be given as one character in code page 1258; ' +
      'type it as U+00EA U+0323 (its letter, then its combining mark), as the Windows keyboard sends it, and it works.',
  );
  await expect(form.login).toHaveAttribute('aria-invalid', 'true');
  await form.login.fill('alice');
  await form.keyPhrase.fill('vi\u1ec7t');
  expect(await press(page, () => form.create.click())).toBe('');
  await expect(form.alert).toHaveText(
    'The Key Phrase holds a letter that code page 1258 holds only as a letter and combining marks, which the ' +
      'Windows program cannot be given as one character; type such a letter as the Windows keyboard sends it ' +
      '(the letter, then its combining marks), and it works.',
  );
  await expect(form.keyPhrase).toHaveAttribute('aria-invalid', 'true');
  await form.keyPhrase.fill('vi\u00ea\u0323t');
  expect(await press(page, () => form.create.click())).toMatch(/^[a-z0-9]{16}$/);
  await expect(form.alert).toBeEmpty();
});

test('a character the code page does not hold is refused, naming the field, with no password', async ({ page, openPage }) => {
  const form = await openPage();
  await form.codePage.selectOption('1252');
  await fillExample(form);
  expect(await press(page, () => form.create.click())).toBe(LETTERS.slice(0, 16));
  await form.login.fill('Жанна');
  expect(await press(page, () => form.create.click())).toBe('');
  await expect(form.alert).toHaveText(
    'The Login holds U+0416, which code page 1252 does not hold exactly (characters it could only approximate are ' +
      'refused too); code pages 932, 936, 949, 1251, and 1361 hold it.',
  );
  await expect(form.login).toHaveAttribute('aria-invalid', 'true');
  await expect(form.keyPhrase).not.toHaveAttribute('aria-invalid');

  await form.keyPhrase.fill('correct horse 😀');
  await form.otherInfo.fill('caf\u200b.example');
  expect(await press(page, () => form.create.click())).toBe('');
  await expect(form.alert).toContainText(
    'The Key Phrase holds a character that code page 1252 does not hold exactly (characters it could only ' +
      'approximate are refused too).',
  );
  await expect(form.alert).toContainText('The Other information holds U+200B, which code page 1252');
  await expect(form.alert).toContainText('; none of the code pages holds it.');
  await expect(form.alert).toContainText('The Login holds U+0416');
  // Not a character of the key phrase, nor its code point.
  await expect(form.alert).not.toContainText('1F600');
  await expect(form.alert).not.toContainText('😀');

  await form.keyPhrase.fill('correct horse battery staple');
  await form.otherInfo.fill('example.com');
  await form.codePage.selectOption('1251');
  expect(await press(page, () => form.create.click())).toMatch(/^[a-z]{16}$/);
  await expect(form.alert).toBeEmpty();
  await expect(form.login).not.toHaveAttribute('aria-invalid');
});

test('an empty key phrase gives no password', async ({ page, openPage }) => {
  const form = await openPage();
  await fillExample(form);
  expect(await press(page, () => form.create.click())).toBe(LETTERS.slice(0, 16));
  await form.keyPhrase.fill('');
  expect(await press(page, () => form.create.click())).toBe('');
  await expect(form.alert).toHaveText(
    'The Key Phrase is empty: the password of an empty key phrase is one anyone can make.',
  );
  await expect(form.keyPhrase).toHaveAttribute('aria-invalid', 'true');
  await form.keyPhrase.fill('correct horse battery staple');
  expect(await press(page, () => form.create.click())).toBe(LETTERS.slice(0, 16));
  await expect(form.keyPhrase).not.toHaveAttribute('aria-invalid');
});

test('the key phrase stays hidden until shown, and nothing invites a browser to keep it', async ({ page, openPage }) => {
  const form = await openPage();
  await expect(form.keyPhrase).toHaveAttribute('type', 'password');
  await expect(form.showKeyPhrase).toHaveAttribute('aria-pressed', 'false');
  await form.showKeyPhrase.click();
  await expect(form.keyPhrase).toHaveAttribute('type', 'text');
  await expect(form.showKeyPhrase).toHaveAttribute('aria-pressed', 'true');
  await form.showKeyPhrase.click();
  await expect(form.keyPhrase).toHaveAttribute('type', 'password');
  // A form that goes nowhere, and no field offered to autofill or spelling services.
  await expect(page.locator('form')).toHaveAttribute('autocomplete', 'off');
  await expect(page.locator('form')).not.toHaveAttribute('action');
  for (const field of [form.keyPhrase, form.otherInfo, form.login, form.password, form.maxChars]) {
    await expect(field).toHaveAttribute('autocomplete', 'off');
    await expect(field).toHaveAttribute('spellcheck', 'false');
  }
});

test("the code page list is mirrowin-cli's", async ({ openPage }) => {
  const form = await openPage();
  const cli = readFileSync(join(TABLES, 'code-pages.txt'), 'utf8').split('\n').filter(Boolean);
  expect(await form.codePage.locator('option').evaluateAll((options) => options.map((o) => o.value))).toEqual(cli);
});

test("the first code page is that of the browser's language, then the last one chosen", async ({ newWatchedContext, openPage }) => {
  for (const [locale, codePage] of [['ja-JP', '932'], ['ru-RU', '1251'], ['pl-PL', '1250'], ['zh-TW', '950'], ['el-GR', '1253'], ['en-US', '1252']]) {
    const { newPage } = await newWatchedContext({ locale });
    const page = await newPage();
    const form = await openPage(page);
    await expect(form.codePage, locale).toHaveValue(codePage);
    if (locale === 'ja-JP') {
      await form.codePage.selectOption('1251');
      await page.reload();
      await expect(formOf(page).codePage).toHaveValue('1251');
    }
  }
});

test('Copy puts the password on the clipboard', async ({ page, context, openPage }) => {
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const form = await openPage();
  await fillExample(form, '12', true);
  expect(await press(page, () => form.create.click())).toBe(WITH_DIGITS.slice(0, 12));
  await form.copy.click();
  await expect(form.status).toHaveText('Copied.');
  expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(WITH_DIGITS.slice(0, 12));
});

test('served by a static host it works the same, copying without the clipboard interface', async ({ page, context, openPage }) => {
  const url = 'http://mirrowin.test/mirrowin.html';
  await context.route(url, (route) => route.fulfill({ contentType: 'text/html', body: readFileSync(PAGE) }));
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const form = await openPage(page, url);
  expect(await page.evaluate(() => window.isSecureContext)).toBe(false);
  await fillExample(form, '16', true);
  expect(await press(page, () => form.create.click())).toBe(WITH_DIGITS.slice(0, 16));
  await form.copy.click();
  await expect(form.status).toHaveText('Copied.');
  const reader = await context.newPage();
  await openPage(reader);
  expect(await reader.evaluate(() => navigator.clipboard.readText())).toBe(WITH_DIGITS.slice(0, 16));
});

test('the link opens the web site', async ({ openPage }) => {
  const form = await openPage();
  const { WEB_SITE_ADDRESS } = await import(pathToFileURL(join(GENERATED, 'web_site.mjs')).href);
  await expect(form.link).toHaveAttribute('href', WEB_SITE_ADDRESS);
  await expect(form.link).toHaveAttribute('target', '_blank');
  await expect(form.link).toHaveAttribute('rel', /noopener/);
  await expect(form.link).toHaveText('Want more free software like this? Visit DUNVALE now!!!');
});

test('a browser without WebAssembly is told so, and nothing breaks', async ({ page, findings }) => {
  await page.addInitScript(() => delete window.WebAssembly);
  const form = formOf(page);
  findings.opened.add(PAGE_URL);
  await page.goto(PAGE_URL);
  await expect(form.alert).toHaveText('This browser does not run WebAssembly, which this page needs to make passwords.');
  await expect(form.create).toBeDisabled();
  await form.keyPhrase.fill('correct horse battery staple');
  await form.keyPhrase.press('Enter');
  await expect(form.password).toHaveValue('');
  // The arrows go on from the value last taken.
  await form.maxChars.press('ArrowUp');
  await expect(form.maxChars).toHaveValue('9');
  await expect(page.locator('html')).not.toHaveAttribute('data-state', 'ready');
});

test("a key phrase of a million characters gives mirrowin-cli's password, the first time", async ({ page, openPage }) => {
  const phrase = Array.from({ length: 1_000_000 }, (_, i) => 'aё Жz9'[(i * 7919) % 6]).join('');
  const cli = execFileSync(CLI, ['--other-info', 'example.com', '--max-chars', '16', '--digits', '--code-page', '1251'], {
    input: `${phrase}\n`,
    env: { ...process.env, XDG_CONFIG_HOME: mkdtempSync(join(tmpdir(), 'mirrowin-cli-')) },
    encoding: 'utf8',
    timeout: 60_000,
  }).trim();
  const form = await openPage();
  await form.keyPhrase.evaluate((field, text) => (field.value = text), phrase);
  await form.otherInfo.fill('example.com');
  await form.maxChars.fill('16');
  await form.allowDigits.check();
  await form.codePage.selectOption('1251');
  expect(await press(page, () => form.create.click())).toBe(cli);
  await expect(form.alert).toBeEmpty();
});

test('a press that fails says so in the alert and leaves no password standing', async ({ page, openPage }) => {
  const form = await openPage();
  await fillExample(form, '9');
  expect(await press(page, () => form.create.click())).toBe(LETTERS.slice(0, 9));
  // The key phrase's check uses the encoder too, once typing pauses: it has
  // shown before the encoder breaks.
  await expect(page.locator('#key-phrase-check svg')).toHaveCount(3);
  // Any fault inside the press: here the text encoder the Max Chars rule uses.
  await page.evaluate(() => {
    TextEncoder.prototype.encode = () => {
      throw new RangeError('out of memory');
    };
  });
  expect(await press(page, () => form.create.click())).toBe('');
  await expect(form.alert).toHaveText('No password was made: something went wrong (out of memory).');
});

test('beside the key phrase, its check shows once typing pauses, and changes with a typo', async ({ page, openPage }) => {
  const form = await openPage();
  const check = page.locator('#key-phrase-check');
  await expect(check).toHaveAttribute('aria-hidden', 'true');
  await form.keyPhrase.pressSequentially('correct horse battery staple');
  await expect(page.getByRole('img', { name: 'Key phrase check: red cross, green star, blue hexagon' })).toBeVisible();
  await expect(check.locator('svg')).toHaveCount(3);
  await form.keyPhrase.press('r');
  // Gone at once while typing goes on.
  await expect(check.locator('svg')).toHaveCount(0);
  await expect(page.getByRole('img', { name: 'Key phrase check: green cross, purple square, red triangle' })).toBeVisible();
  await form.keyPhrase.fill('');
  await page.waitForTimeout(700);
  await expect(check).toHaveAttribute('aria-hidden', 'true');
  await expect(check.locator('svg')).toHaveCount(0);
});
