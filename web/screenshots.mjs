// The documents' pictures of the page (web/screenshots.sh runs this after
// building it): a desktop, a phone and the dark mode, each with a password.
import { chromium } from '@playwright/test';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { PAGE, ROOT } from './tests/paths.mjs';

const SHOTS = [
  ['web-desktop.png', { viewport: { width: 900, height: 800 }, colorScheme: 'light' }],
  ['web-phone.png', { viewport: { width: 360, height: 740 }, deviceScaleFactor: 2, isMobile: true, colorScheme: 'light' }],
  ['web-dark.png', { viewport: { width: 900, height: 800 }, colorScheme: 'dark' }],
];

const browser = await chromium.launch({ executablePath: process.env.MIRROWIN_CHROMIUM ?? '/usr/bin/chromium' });
try {
  for (const [file, options] of SHOTS) {
    const context = await browser.newContext({ ...options, locale: 'en-US' });
    const page = await context.newPage();
    await page.goto(pathToFileURL(PAGE).href);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready', null, { timeout: 10_000 });
    await page.getByLabel('Key Phrase', { exact: true }).fill('correct horse battery staple');
    await page.getByLabel('Other information (optional)', { exact: true }).fill('example.com');
    await page.getByLabel('Login (Optional)', { exact: true }).fill('alice');
    await page.getByRole('spinbutton', { name: 'Max Chars' }).fill('12');
    await page.getByRole('checkbox', { name: 'Allow Digits' }).check();
    await page.getByRole('button', { name: 'Create Password...' }).click();
    await page.getByLabel('Password', { exact: true }).press('Tab'); // focus on Copy, as a keyboard user sees it
    await page.getByRole('img', { name: /^Key phrase check/ }).waitFor({ timeout: 5_000 }); // once typing has paused
    await page.screenshot({ path: join(ROOT, 'docs', file), fullPage: true });
    console.log(`wrote docs/${file}`);
    await context.close();
  }
} finally {
  await browser.close();
}
