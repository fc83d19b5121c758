// From a 360-pixel phone to a desktop, and at 200% zoom: everything in view
// without sideways scrolling; the system's dark mode; nothing that moves.
import AxeBuilder from '@axe-core/playwright';
import { test, expect, formOf, press } from './fixtures.mjs';

// A browser window's zoom is its CSS width shrinking and its pixels growing.
const VIEWS = [
  ['a 360-pixel phone', { viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true }],
  ['a 320-pixel screen (a desktop at 400% zoom)', { viewport: { width: 320, height: 256 }, deviceScaleFactor: 4 }],
  ['a desktop at 200% zoom', { viewport: { width: 640, height: 400 }, deviceScaleFactor: 2 }],
  ['a desktop', { viewport: { width: 1280, height: 800 } }],
];

async function showEverything(page) {
  const form = formOf(page);
  await form.keyPhrase.fill('correct horse battery staple');
  await form.login.fill('Жанна');
  await press(page, () => form.create.click()); // a refusal: the alert shows too
  await form.login.fill('a-rather-long-login-name@example.com');
  await form.maxChars.fill('16');
  await press(page, () => form.create.click());
  await form.login.fill('Жанна');
  await press(page, () => form.create.click());
  return form;
}

for (const [name, view] of VIEWS) {
  test(`on ${name} everything fits without sideways scrolling`, async ({ newWatchedContext, openPage }) => {
    const { newPage } = await newWatchedContext(view);
    const page = await newPage();
    await openPage(page);
    const form = await showEverything(page);
    const width = view.viewport.width;
    const sizes = await page.evaluate(() => ({
      scroll: document.documentElement.scrollWidth,
      client: document.documentElement.clientWidth,
    }));
    expect(sizes.scroll, 'sideways scrolling').toBeLessThanOrEqual(sizes.client);
    for (const [key, control] of Object.entries(form)) {
      if (key === 'status') continue; // empty
      const box = await control.boundingBox();
      expect(box, key).not.toBeNull();
      expect(box.x, key).toBeGreaterThanOrEqual(0);
      expect(box.x + box.width, key).toBeLessThanOrEqual(width);
    }
    // Targets large enough for a finger.
    for (const control of [form.showKeyPhrase, form.copy, form.create, form.codePage, form.maxChars]) {
      const box = await control.boundingBox();
      expect(box.height).toBeGreaterThanOrEqual(24);
    }
  });
}

// How far each control's own text (a button's caption, a label, the link,
// the password, the widest code page's name) reaches past its control's
// content box, in CSS pixels: more than nothing is text cut off or spilling.
function textOverflows(page) {
  return page.evaluate(() => {
    const contentWidth = (e) => {
      const style = getComputedStyle(e);
      return e.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    };
    const over = {};
    for (const e of document.querySelectorAll('button, a, label, input, select')) {
      const name = e.id || e.dataset.step || e.textContent.trim();
      if (e instanceof HTMLInputElement) {
        // The fields whose text is the page's own; what is typed may scroll.
        if (['password', 'max-chars'].includes(e.id)) over[name] = e.scrollWidth - e.clientWidth;
      } else if (e instanceof HTMLSelectElement) {
        // As wide as its widest option would make it, against its width.
        const width = e.getBoundingClientRect().width;
        e.style.width = 'max-content';
        over[name] = e.getBoundingClientRect().width - width;
        e.style.width = '';
      } else {
        const text = document.createRange();
        text.selectNodeContents(e);
        over[name] = text.getBoundingClientRect().width - contentWidth(e);
      }
    }
    return over;
  });
}

// Phones from 320 to 412 pixels, then windows on either side of where the
// labels go beside their fields, up to the page's full width.
const NARROW_WIDTHS = [320, 340, 360, 375, 390, 412, 430, 480, 481, 560];

test('at every phone width from 320 to 412 pixels, and in narrow windows, no control\'s text is wider than its control', async ({ newWatchedContext, openPage }) => {
  const found = {};
  for (const width of NARROW_WIDTHS) {
    const phone = width <= 412;
    const { newPage } = await newWatchedContext({ viewport: { width, height: 800 }, deviceScaleFactor: phone ? 3 : 1, isMobile: phone, hasTouch: phone });
    const page = await newPage();
    const form = await openPage(page);
    await form.keyPhrase.fill('correct horse battery staple');
    await form.maxChars.fill('17'); // the longest password: 16 letters and a blank
    expect(await press(page, () => form.create.click())).toHaveLength(17);
    const over = await textOverflows(page);
    expect(Object.keys(over).length, `${width} px`).toBeGreaterThanOrEqual(11);
    // Half a pixel for rounding.
    const cut = Object.entries(over).filter(([, by]) => by > 0.5);
    if (cut.length) found[width] = Object.fromEntries(cut);
  }
  expect(found).toEqual({});
});

test('dark mode follows the system', async ({ newWatchedContext, openPage }) => {
  const luminance = (page) =>
    page.evaluate(() => {
      const channels = (color) => color.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number);
      const lum = (color) => channels(color).reduce((sum, c) => sum + c, 0) / 3;
      const html = getComputedStyle(document.documentElement);
      return { back: lum(html.backgroundColor), text: lum(html.color) };
    });
  for (const colorScheme of ['light', 'dark']) {
    const { newPage } = await newWatchedContext({ colorScheme });
    const page = await newPage();
    await openPage(page);
    const { back, text } = await luminance(page);
    if (colorScheme === 'dark') expect(back < 60 && text > 200, `${back} ${text}`).toBe(true);
    else expect(back > 200 && text < 60, `${back} ${text}`).toBe(true);
  }
});

test('nothing moves', async ({ page, openPage }) => {
  await openPage();
  await showEverything(page);
  await formOf(page).showKeyPhrase.hover();
  await page.keyboard.press('Tab');
  const moving = await page.evaluate(() => ({
    animations: document.getAnimations().length,
    transitions: [...document.querySelectorAll('*')].filter((e) => {
      const style = getComputedStyle(e);
      return style.transitionDuration.split(',').some((d) => parseFloat(d) > 0) || style.animationName !== 'none';
    }).length,
  }));
  expect(moving).toEqual({ animations: 0, transitions: 0 });
});

for (const colorScheme of ['light', 'dark']) {
  test(`axe finds no accessibility violation, ${colorScheme}`, async ({ newWatchedContext, openPage }) => {
    const { newPage } = await newWatchedContext({ colorScheme });
    const page = await newPage();
    await openPage(page);
    const before = await new AxeBuilder({ page }).analyze();
    expect(before.violations).toEqual([]);
    await showEverything(page);
    await formOf(page).showKeyPhrase.click();
    const after = await new AxeBuilder({ page }).analyze();
    expect(after.violations).toEqual([]);
    expect(after.passes.length).toBeGreaterThan(10);
  });
}
