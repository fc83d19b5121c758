// Look-alike names: a site whose text gives another site's password (its
// twin: a full stop moved) fills, or copies, only once the user accepts that
// the two share one password, and the popup remembers that for the site; a
// name written in letters that look Latin is shown also as the address bar
// shows it, with a warning.
import { test, expect, popupForm, press } from './fixtures.mjs';

const PHRASE = 'QUIET #7 ZEBRA!';
const TWIN = 'barclaysco.uk gets the same password as barclays.co.uk: the two share one password, as the password leaves out full stops.';

async function created(popup) {
  const form = popupForm(popup);
  await form.keyPhrase.fill(PHRASE);
  return press(popup, () => form.create.click());
}

test('on a twin of a well-known site Enter does not fill, and Fill and Copy go on only once the user accepts it, remembered for the site', async ({ page, context, sites, openPopup }) => {
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await page.goto(sites.https('barclaysco.uk', '/login'));
  let popup = await openPopup(page);
  let form = popupForm(popup);
  const warning = popup.locator('#site-warning');
  await expect(warning).toHaveText(TWIN);
  await form.keyPhrase.fill(PHRASE);
  await form.keyPhrase.press('Enter');
  await expect(form.fillStatus).toHaveText(`${TWIN} Not filled: Fill asks first.`);
  const password = await form.password.inputValue();
  expect(password).toMatch(/^[a-z]{8}$/);
  await form.fill.click();
  await expect(form.question).toHaveText(`${TWIN} Fill it into barclaysco.uk all the same?`);
  await form.cancel.click();
  await expect(form.fillStatus).toHaveText('Nothing was filled.');
  await popup.evaluate(() => navigator.clipboard.writeText('before'));
  await form.copy.click();
  await expect(form.question).toHaveText(`${TWIN} Copy it for barclaysco.uk all the same?`);
  await form.cancel.click();
  expect(await popup.evaluate(() => navigator.clipboard.readText())).toBe('before');
  await expect(page.locator('#pass')).toHaveValue('');

  await form.copy.click();
  await popup.getByRole('button', { name: 'Copy it', exact: true }).click();
  await expect.poll(() => popup.evaluate(() => navigator.clipboard.readText())).toBe(password);

  // Accepted once, remembered: no question again, and the warning stays.
  popup = await openPopup(page);
  form = popupForm(popup);
  await expect(popup.locator('#site-warning')).toHaveText(TWIN);
  await form.keyPhrase.fill(PHRASE);
  await form.keyPhrase.press('Enter');
  await expect(page.locator('#pass')).toHaveValue(password);
});

test('the well-known site itself gets no warning; a twin of a remembered site does, naming it', async ({ page, sites, openPopup }) => {
  await page.goto(sites.https('login.barclays.co.uk', '/login'));
  let popup = await openPopup(page);
  await expect(popupForm(popup).otherInfo).toHaveValue('barclays.co.uk');
  await expect(popup.locator('#site-warning')).toBeHidden();
  const password = await created(popup);
  await popupForm(popup).fill.click();
  await expect(page.locator('#pass')).toHaveValue(password);

  await page.goto(sites.https('www.bank.example', '/login'));
  popup = await openPopup(page);
  await created(popup);
  await page.goto(sites.https('ban.kexample', '/login'));
  popup = await openPopup(page);
  await expect(popup.locator('#site-warning')).toHaveText(
    'ban.kexample gets the same password as bank.example: the two share one password, as the password leaves out full stops.',
  );
  await created(popup);
  await popupForm(popup).fill.click();
  await expect(popupForm(popup).question).toContainText('Fill it into ban.kexample all the same?');
  await expect(page.locator('#pass')).toHaveValue('');
});

test('a name in letters that look Latin is shown as the address bar shows it, with a warning', async ({ page, sites, openPopup }) => {
  await page.goto(sites.https('xn--80ak6aa92e.com', '/login'));
  const popup = await openPopup(page);
  await expect(popupForm(popup).otherInfo).toHaveValue('аррӏе.com');
  await expect(popup.locator('#site-warning')).toHaveText(
    'аррӏе.com is written in Cyrillic letters that look like Latin ones: it is not apple.com. The address bar shows it as xn--80ak6aa92e.com.',
  );
  await expect(popup.locator('#fill-site')).toHaveText(/^xn--80ak6aa92e\.com:\d+$/);
});
