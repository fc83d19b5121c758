// The popup and the options page as pages: the keyboard reaches everything,
// with a visible focus; light and dark; axe finds no violation; the browser
// holds them to their policy (no error, nothing blocked).
import AxeBuilder from '@axe-core/playwright';
import { test, expect, popupForm, press, OPTIONS_URL } from './fixtures.mjs';

test('the popup: the key phrase first, then Tab through every control in the form\'s order', async ({ page, sites, openPopup }) => {
  await page.goto(sites.https('login.example.co.uk', '/login'));
  const popup = await openPopup(page);
  const form = popupForm(popup);
  await form.keyPhrase.fill('x');
  await press(popup, () => form.create.click()); // Forget this site shows
  await form.keyPhrase.focus();
  const order = [
    form.keyPhrase, popup.getByRole('button', { name: 'Show' }), form.otherInfo, form.login, form.password, form.copy,
    form.maxChars, form.allowDigits, form.codePage, form.create, form.forget,
    popup.getByRole('button', { name: 'Sites...' }), form.fill,
  ];
  for (const [i, control] of order.entries()) {
    if (i > 0) await popup.keyboard.press('Tab');
    await expect(control).toBeFocused();
    const ring = await control.evaluate((e) => e.matches(':focus-visible') && parseFloat(getComputedStyle(e).outlineWidth) >= 2);
    expect(ring, `focus ring ${i}`).toBe(true);
  }
});

for (const colorScheme of ['light', 'dark']) {
  test.describe(`${colorScheme}`, () => {
    test.use({ colorScheme });

    test(`the popup and the options page have no accessibility violation (${colorScheme})`, async ({ page, context, sites, openPopup }) => {
      await page.goto(sites.http('shop.example.com', '/login'));
      const popup = await openPopup(page);
      const form = popupForm(popup);
      const back = await popup.evaluate(() => getComputedStyle(document.documentElement).backgroundColor);
      expect(back).toBe(colorScheme === 'dark' ? 'rgb(22, 22, 22)' : 'rgb(243, 243, 241)');
      expect((await new AxeBuilder({ page: popup }).analyze()).violations).toEqual([]);
      await form.keyPhrase.fill('correct horse battery staple');
      await expect(popup.locator('#key-phrase-check svg')).toHaveCount(3);
      await form.login.fill('Жанна');
      await press(popup, () => form.create.click());
      await form.fill.click();
      expect((await new AxeBuilder({ page: popup }).analyze()).violations).toEqual([]);
      await form.login.fill('alice');
      await press(popup, () => form.create.click());
      await form.fill.click();
      expect((await new AxeBuilder({ page: popup }).analyze()).violations).toEqual([]);

      const options = await context.newPage();
      await options.goto(OPTIONS_URL);
      await expect(options.locator('html')).toHaveAttribute('data-state', 'ready');
      await expect(options.locator('#sites tbody tr')).toHaveCount(1);
      expect((await new AxeBuilder({ page: options }).analyze()).violations).toEqual([]);
      await options.locator('#import').setInputFiles({ name: 'bad.json', mimeType: 'application/json', buffer: Buffer.from('{') });
      await expect(options.getByRole('alert')).not.toBeEmpty();
      await options.getByRole('button', { name: 'Forget all sites...' }).click();
      expect((await new AxeBuilder({ page: options }).analyze()).violations).toEqual([]);
      expect(context.faults).toEqual([]);
    });
  });
}

test('the options page: Tab reaches every control, with a visible focus', async ({ page, context, sites, openPopup }) => {
  await page.goto(sites.https('login.example.co.uk', '/login'));
  const popup = await openPopup(page);
  await popupForm(popup).keyPhrase.fill('x');
  await press(popup, () => popupForm(popup).create.click());
  const options = await context.newPage();
  await options.goto(OPTIONS_URL);
  await expect(options.locator('html')).toHaveAttribute('data-state', 'ready');
  const order = [
    options.getByRole('button', { name: 'Forget example.co.uk' }),
    options.getByRole('button', { name: 'Forget all sites...' }),
    options.getByRole('button', { name: 'Export...' }),
    options.locator('#import'),
  ];
  for (const control of order) {
    await options.keyboard.press('Tab');
    await expect(control).toBeFocused();
    const ring = await control.evaluate((e) => {
      const shown = e.id === 'import' ? document.querySelector('label[for="import"]') : e;
      return parseFloat(getComputedStyle(shown).outlineWidth) >= 2 && getComputedStyle(shown).outlineStyle !== 'none';
    });
    expect(ring).toBe(true);
  }
  await options.keyboard.press('Shift+Tab');
  await options.keyboard.press('Shift+Tab');
  await options.keyboard.press('Enter');
  await expect(options.getByRole('button', { name: 'Keep them' })).toBeFocused();
  await options.keyboard.press('Enter');
  await expect(options.getByRole('button', { name: 'Forget all sites...' })).toBeFocused();
});

test('the browser gives the popup its shortcut, Alt+Shift+M', async ({ context }) => {
  const options = await context.newPage();
  await options.goto(OPTIONS_URL);
  const commands = await options.evaluate(() => chrome.commands.getAll());
  expect(commands.find((c) => c.name === '_execute_action')?.shortcut).toBe('Alt+Shift+M');
});
