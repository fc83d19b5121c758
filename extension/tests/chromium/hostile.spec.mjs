// Pages that try to get a password where the user does not see it, or
// another site's: Fill writes only into fields the user can see, probes the
// page again when pressed, asks when the choice is not clear, fills only
// this site's password unless the user says otherwise, and never an old
// one.
import { test, expect, popupForm, press } from './fixtures.mjs';
import { HIDDEN } from '../sites.mjs';

const PHRASE = 'QUIET #7 ZEBRA!';

async function created(popup, texts = {}) {
  const form = popupForm(popup);
  await form.keyPhrase.fill(PHRASE);
  for (const [field, value] of Object.entries(texts)) await form[field].fill(value);
  return press(popup, () => form.create.click());
}

for (const how of Object.keys(HIDDEN)) {
  test(`a password field hidden by ${how} is not filled`, async ({ page, sites, openPopup }) => {
    await page.goto(sites.https('login.example.co.uk', `/hidden?how=${encodeURIComponent(how)}`));
    const popup = await openPopup(page);
    const form = popupForm(popup);
    await expect(form.fillStatus).toHaveText('This page shows no password field now; Fill looks again when pressed.');
    await created(popup);
    await form.fill.click();
    await expect(form.fillStatus).toHaveText('This page has no password field to fill; copy the password instead.');
    await form.keyPhrase.press('Enter');
    await expect(form.fillStatus).toHaveText('This page has no password field to fill; copy the password instead.');
    expect(await page.locator('#pass').inputValue()).toBe('');
  });
}

test('hidden decoys take nothing: a password field kept focused, a second one, a text field before the password', async ({ page, sites, openPopup }) => {
  await page.goto(sites.https('login.example.co.uk', '/decoys'));
  await expect(page.locator('#decoy-focused')).toBeFocused();
  const popup = await openPopup(page);
  const password = await created(popup, { login: 'alice' });
  await popupForm(popup).fill.click();
  await expect(popupForm(popup).fillStatus).toHaveText('Filled the password and the login.');
  await expect(page.locator('#pass')).toHaveValue(password);
  await expect(page.locator('#user')).toHaveValue('alice');
  for (const decoy of ['#decoy-focused', '#decoy-again', '#decoy-user']) await expect(page.locator(decoy), decoy).toHaveValue('');
});

test('a password field that appears after the popup opened (two-step sign-in) is found at Fill', async ({ page, sites, openPopup }) => {
  await page.goto(sites.https('login.example.co.uk', '/plain'));
  const popup = await openPopup(page);
  const form = popupForm(popup);
  await expect(form.fillStatus).toHaveText('This page shows no password field now; Fill looks again when pressed.');
  await page.evaluate(() => document.body.insertAdjacentHTML('beforeend', '<form><label>Password <input id="pass" type="password"></label></form>'));
  const password = await created(popup);
  await form.fill.click();
  await expect(form.fillStatus).toHaveText('Filled the password.');
  await expect(page.locator('#pass')).toHaveValue(password);
});

test('fields the user can see though a box around them clips: scrolled out of its box\'s view, or positioned out of a box', async ({ page, sites, openPopup }) => {
  await page.goto(sites.https('login.example.co.uk', '/scrolled'));
  let popup = await openPopup(page);
  const password = await created(popup);
  await popupForm(popup).fill.click();
  await expect(popupForm(popup).fillStatus).toHaveText(/^This page has more than one password field/);
  await page.locator('#pass-out').click();
  await expect(page.locator('#pass-out')).toHaveValue(password);
  await page.locator('#pass').evaluate((field) => field.focus({ preventScroll: true }));
  await expect(page.locator('#pass')).not.toBeInViewport();
  popup = await openPopup(page);
  expect(await created(popup)).toBe(password);
  await popupForm(popup).fill.click();
  await expect(page.locator('#pass')).toHaveValue(password);
  await expect(page.locator('#pass')).toBeInViewport();
});

test('a login form in an open shadow root is filled', async ({ page, sites, openPopup }) => {
  await page.goto(sites.https('login.example.co.uk', '/shadow'));
  const popup = await openPopup(page);
  const password = await created(popup, { login: 'alice' });
  await popupForm(popup).fill.click();
  await expect(popupForm(popup).fillStatus).toHaveText('Filled the password and the login.');
  await expect(page.locator('login-box #pass')).toHaveValue(password);
  await expect(page.locator('login-box #user')).toHaveValue('alice');
});

test('where more than one password field could be meant, the popup asks, and fills the one the user clicks', async ({ page, sites, openPopup }) => {
  await page.goto(sites.https('login.example.co.uk', '/choice'));
  const popup = await openPopup(page);
  const form = popupForm(popup);
  const password = await created(popup, { login: 'alice' });
  await form.fill.click();
  await expect(form.fillStatus).toHaveText('This page has more than one password field: click the one to fill, in the page, within a minute.');
  for (const field of ['#pass', '#new-pass', '#new-again', '#user', '#new-user']) await expect(page.locator(field)).toHaveValue('');
  // The page's own click is no choice of the user's.
  await page.evaluate(() => document.getElementById('new-pass').click());
  await page.locator('#user').click();
  await expect(page.locator('#new-pass')).toHaveValue('');
  await page.locator('#new-pass').click();
  await expect(form.fillStatus).toHaveText('Filled the password into both its fields and the login.');
  await expect(page.locator('#new-pass')).toHaveValue(password);
  await expect(page.locator('#new-again')).toHaveValue(password);
  await expect(page.locator('#new-user')).toHaveValue('alice');
  await expect(page.locator('#pass')).toHaveValue('');
  await expect(page.locator('#user')).toHaveValue('');
});

test('a page that focuses one of its password fields gets it filled without asking', async ({ page, sites, openPopup }) => {
  await page.goto(sites.https('login.example.co.uk', '/choice'));
  await page.locator('#pass').focus();
  const popup = await openPopup(page);
  const password = await created(popup);
  await popupForm(popup).fill.click();
  await expect(page.locator('#pass')).toHaveValue(password);
  await expect(page.locator('#new-pass')).toHaveValue('');
});

test('another site\'s password: Enter creates but does not fill, Fill asks first, and the site remembers it only once the user says so', async ({ page, sites, openPopup }) => {
  await page.goto(sites.https('news.example.com', '/login'));
  let popup = await openPopup(page);
  let form = popupForm(popup);
  await form.otherInfo.fill('bank.example');
  await form.keyPhrase.fill(PHRASE);
  await form.keyPhrase.press('Enter');
  await expect(form.fillStatus).toHaveText('Made for bank.example, not example.com: not filled. Fill asks first.');
  const password = await form.password.inputValue();
  expect(password).toMatch(/^[a-z]{8}$/);
  await form.fill.click();
  await expect(form.question).toHaveText('This password is made for bank.example, not example.com. Fill it into example.com all the same?');
  await form.cancel.click();
  await expect(form.fillStatus).toHaveText('Nothing was filled.');
  await expect(page.locator('#pass')).toHaveValue('');
  await expect(form.forget).toBeHidden();
  popup = await openPopup(page);
  form = popupForm(popup);
  await expect(form.otherInfo).toHaveValue('example.com');

  // The site's own text in another spelling gives the site's own password: no question.
  const own = await created(popup, { otherInfo: 'example.com' });
  expect(await created(popup, { otherInfo: 'Example.com' })).toBe(own);
  await form.fill.click();
  await expect(form.fillStatus).toHaveText('Filled the password.');
  await expect(page.locator('#pass')).toHaveValue(own);

  popup = await openPopup(page);
  form = popupForm(popup);
  await created(popup, { otherInfo: 'bank.example' });
  await form.fill.click();
  await form.fillItIn.click();
  await expect(page.locator('#pass')).toHaveValue(password);
  popup = await openPopup(page);
  form = popupForm(popup);
  await expect(form.otherInfo).toHaveValue('bank.example');
  // Now it is what this site uses: Enter fills it.
  await form.keyPhrase.fill(PHRASE);
  await page.locator('#pass').fill('');
  await form.keyPhrase.press('Enter');
  await expect(page.locator('#pass')).toHaveValue(password);
});

test('a change to any field after the password was made: Fill fills nothing, and says why', async ({ page, sites, openPopup }) => {
  await page.goto(sites.https('login.example.co.uk', '/login'));
  const popup = await openPopup(page);
  const form = popupForm(popup);
  await created(popup, { login: 'alice' });
  await form.login.fill('bob');
  await expect(form.password).toHaveValue('');
  await form.fill.click();
  await expect(form.fillStatus).toHaveText('The fields changed since the password was made: press "Create Password..." again, then Fill.');
  await form.copy.click();
  await expect(popup.locator('#status')).toHaveText('');
  await expect(page.locator('#pass')).toHaveValue('');
  await expect(page.locator('#user')).toHaveValue('');
});

test('after a refusal Fill says that no password was made', async ({ page, sites, openPopup }) => {
  await page.goto(sites.https('login.example.co.uk', '/login'));
  const popup = await openPopup(page);
  const form = popupForm(popup);
  await form.codePage.selectOption('1252');
  await form.fill.click();
  await expect(form.fillStatus).toHaveText('Create a password first; then it can be filled.');
  await form.keyPhrase.fill('Жанна');
  await form.create.click();
  await expect(form.alert).toContainText('Key Phrase');
  await form.fill.click();
  await expect(form.fillStatus).toHaveText('No password was made, so nothing was filled.');
});

test('Copy takes the password out of the clipboard after 45 s, while the popup is open', async ({ page, context, sites, openPopup }) => {
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await page.goto(sites.https('login.example.co.uk', '/login'));
  const popup = await openPopup(page);
  await popup.clock.install();
  const form = popupForm(popup);
  const password = await created(popup);
  const status = popup.locator('#status');
  await form.copy.click();
  await expect(status).toHaveText('Copied. If the clipboard still holds the password in 45 s, Mirrowin clears it then, if it is still open.');
  expect(await popup.evaluate(() => navigator.clipboard.readText())).toBe(password);
  await popup.clock.runFor(45_000);
  await expect(status).toHaveText('Copied. The password was taken out of the clipboard again after 45 s.');
  expect(await popup.evaluate(() => navigator.clipboard.readText())).toBe('');
});
