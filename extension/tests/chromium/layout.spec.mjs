// The popup's layout in its window, at the window's own size (no viewport
// of the test's): on an http page, with the box to tick and its longest
// messages, all of it within 600 pixels and in view without scrolling; at
// 200% zoom (the browser's own zoom of the popup's tab) nothing to scroll
// sideways, Fill and every message in view, and the form still reachable
// with Fill in view. The messages sit beside Fill.
import { test, expect, popupForm, press } from './fixtures.mjs';

test.use({ viewport: null });

const REFUSAL = /^The Key Phrase holds a character that code page 1252 does not hold exactly/;

// Where the popup shows `selector`, and whether all of it is in view.
const placed = (popup, selector) =>
  popup.locator(selector).evaluate((element) => {
    const box = element.getBoundingClientRect();
    return { box: box.toJSON(), inView: box.top >= 0 && box.left >= 0 && box.bottom <= innerHeight && box.right <= innerWidth };
  });

async function showLongestMessages(popup) {
  const form = popupForm(popup);
  // A refusal (the form's alert) and a refusal to fill (the popup's status) at once.
  await form.keyPhrase.fill('Ж ключ');
  await form.codePage.selectOption('1252');
  await press(popup, () => form.create.click());
  await expect(form.alert).toHaveText(REFUSAL);
  await form.fill.click();
  await expect(form.fillStatus).not.toBeEmpty();
}

test('on an http page the popup fits 600 pixels with every message in view, next to Fill', async ({ page, sites, openPopup }) => {
  await page.goto(sites.http('shop.example.com', '/login'));
  const popup = await openPopup(page);
  const form = popupForm(popup);
  await expect(form.insecure).toBeVisible();
  await showLongestMessages(popup);
  const view = await popup.evaluate(() => ({
    height: innerHeight, scrollHeight: document.documentElement.scrollHeight, scrollWidth: document.documentElement.scrollWidth, width: innerWidth,
  }));
  expect(view.height).toBeLessThanOrEqual(600);
  expect(view.scrollHeight).toBeLessThanOrEqual(view.height);
  expect(view.scrollWidth).toBeLessThanOrEqual(view.width);
  const fill = await placed(popup, '#fill');
  for (const selector of ['#fill', '#messages', '#fill-status', '#key-phrase', '#fill-insecure', '#open-sites']) {
    expect((await placed(popup, selector)).inView, selector).toBe(true);
  }
  // Beside Fill: to its right, the first one on its line.
  for (const selector of ['#messages', '#fill-status'])
    expect((await placed(popup, selector)).box.left, selector).toBeGreaterThanOrEqual(fill.box.right);
  expect((await placed(popup, '#messages')).box.top).toBeLessThan(fill.box.bottom);
});

test('at 200% zoom nothing scrolls sideways, Fill and every message stay in view, and the form is still reachable', async ({ page, sites, openPopup }) => {
  await page.goto(sites.http('shop.example.com', '/login'));
  const popup = await openPopup(page);
  const form = popupForm(popup);
  const before = await popup.evaluate(() => innerWidth);
  await popup.evaluate(async () => chrome.tabs.setZoom((await chrome.tabs.getCurrent()).id, 2));
  await popup.waitForFunction((width) => Math.abs(innerWidth - width / 2) <= 1, before);
  await showLongestMessages(popup);
  const sideways = await popup.evaluate(() => document.documentElement.scrollWidth - innerWidth);
  expect(sideways).toBeLessThanOrEqual(0);
  for (const selector of ['#fill', '#messages', '#fill-status'])
    expect((await placed(popup, selector)).inView, selector).toBe(true);
  // Back to the key phrase (the form scrolls under Fill and the messages), then the box to tick.
  for (const field of [form.keyPhrase, form.insecure]) {
    await field.focus();
    expect((await placed(popup, `#${await field.getAttribute('id')}`)).inView).toBe(true);
    expect((await placed(popup, '#fill')).inView).toBe(true);
    expect((await placed(popup, '#fill-status')).inView).toBe(true);
  }
});
