// The site's text: when the popup opens on a web page, Other information
// holds the text the site's rule (site/, through the engine) gives the
// tab's address: the registrable domain, a name under a public suffix of
// its own whole, an IP address or a name without a registrable domain as it
// is, an internationalized name as the address bar shows it. The field stays
// editable, and a name the code page cannot hold is refused like any text.
import { test, expect, popupForm, press } from './fixtures.mjs';

const SITES = [
  ['https', 'login.example.co.uk', 'example.co.uk'],
  ['https', 'www.example.com', 'example.com'],
  ['https', 'me.github.io', 'me.github.io'],
  ['http', '127.0.0.1', '127.0.0.1'],
  ['http', 'localhost', 'localhost'],
  ['https', 'www.münchen.de', 'münchen.de'],
];

for (const [scheme, host, text] of SITES) {
  test(`on ${host} Other information is "${text}"`, async ({ page, sites, openPopup }) => {
    await page.goto(sites[scheme](host, '/login'));
    const popup = await openPopup(page);
    const form = popupForm(popup);
    await expect(form.otherInfo).toHaveValue(text);
    await expect(form.otherInfo).toBeEditable();
    await expect(form.keyPhrase).toBeFocused();
  });
}

test('the proposal can be changed, and a name the code page lacks is refused, naming the field, its character and the code pages that hold it', async ({ page, sites, openPopup }) => {
  await page.goto(sites.https('www.xn--80aswg.xn--p1ai', '/login'));
  const popup = await openPopup(page);
  const form = popupForm(popup);
  await expect(form.otherInfo).toHaveValue('сайт.рф');
  await form.codePage.selectOption('1252');
  await form.keyPhrase.fill('correct horse battery staple');
  expect(await press(popup, () => form.create.click())).toBe('');
  // Its first letter, and the code pages that hold it: 1251 among them.
  await expect(form.alert).toHaveText(
    'The Other information holds U+0441, which code page 1252 does not hold exactly (characters it could only ' +
      'approximate are refused too); code pages 932, 936, 949, 1251, and 1361 hold it.',
  );
  await form.codePage.selectOption('1251');
  expect(await press(popup, () => form.create.click())).toMatch(/^[a-z]{8}$/);
  await form.otherInfo.fill('example.com');
  // Frozen: "example.com", "correct horse battery staple", no login, 8 letters.
  await form.maxChars.fill('16');
  await form.codePage.selectOption('1252');
  await form.login.fill('alice');
  expect(await press(popup, () => form.create.click())).toBe('sweeawsqumfyycbo');
});
