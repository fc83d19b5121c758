// What every browser test shares: the page's address, the form found by the
// dialog's own texts, and a watch on every page a test opens: it may request
// nothing but the page itself (or, for the site, files of the site's own
// origin), and must load with no CSP violation, no error and no console
// message at all.
import { test as base, expect } from '@playwright/test';
import { pathToFileURL } from 'node:url';
import { PAGE } from '../paths.mjs';
import { typedTexts } from '../vector_file.mjs';

export { expect };
export const PAGE_URL = pathToFileURL(PAGE).href;
// Written into the Password field before a press, so a test can tell that the press has answered.
const PENDING = '(pending)';

export function formOf(page) {
  return {
    keyPhrase: page.getByLabel('Key Phrase', { exact: true }),
    showKeyPhrase: page.getByRole('button', { name: 'Show', exact: true }),
    otherInfo: page.getByLabel('Other information (optional)', { exact: true }),
    login: page.getByLabel('Login (Optional)', { exact: true }),
    password: page.getByLabel('Password', { exact: true }),
    copy: page.getByRole('button', { name: 'Copy', exact: true }),
    maxChars: page.getByRole('spinbutton', { name: 'Max Chars', exact: true }),
    allowDigits: page.getByRole('checkbox', { name: 'Allow Digits', exact: true }),
    codePage: page.getByLabel('Code page', { exact: true }),
    create: page.getByRole('button', { name: 'Create Password...', exact: true }),
    alert: page.getByRole('alert'),
    status: page.getByRole('status'),
    link: page.getByRole('link'),
  };
}

// Presses "Create Password..." by `how` (a function doing the press) and
// returns the Password field's text once the page has answered.
export async function press(page, how) {
  const form = formOf(page);
  await form.password.evaluate((field, pending) => (field.value = pending), PENDING);
  await how();
  await expect(form.password).not.toHaveValue(PENDING);
  return form.password.inputValue();
}

// Texts no storage may hold.
export const SECRETS = { keyPhrase: 'tangerine submarine 42', otherInfo: 'bank.example', login: 'carol' };

// What a user does in a session: types SECRETS, sets every option (Max
// Chars 12, Allow Digits, code page 1251), shows the key phrase, presses
// "Create Password..." and copies the password, which it returns.
export async function sessionWithSecrets(page, form) {
  await form.keyPhrase.fill(SECRETS.keyPhrase);
  await form.otherInfo.fill(SECRETS.otherInfo);
  await form.login.fill(SECRETS.login);
  await form.maxChars.fill('12');
  await form.allowDigits.check();
  await form.codePage.selectOption('1251');
  await form.showKeyPhrase.click();
  const password = await press(page, () => form.create.click());
  await form.copy.click();
  return password;
}

// Types each frozen vector (of TEST_DATA's vectors.tsv) into the form and
// expects its password; of an empty key phrase, which the Windows program
// takes, the refusal: anyone can make that password.
export async function expectFrozenPasswords(page, form, vectors, label) {
  for (const v of vectors) {
    const texts = typedTexts(v);
    await form.keyPhrase.fill(texts.keyPhrase);
    await form.otherInfo.fill(texts.otherInfo);
    await form.login.fill(texts.login);
    await form.maxChars.fill(String(v.maxChars));
    await form.allowDigits.setChecked(v.allowDigits !== 0);
    const password = await press(page, () => form.create.click());
    if (texts.keyPhrase === '') {
      expect(password, `${v.note} (${label})`).toBe('');
      await expect(form.alert).toHaveText(/^The Key Phrase is empty/);
      continue;
    }
    expect(password, `${v.note} (${label})`).toBe(v.password);
    await expect(form.alert).toBeEmpty();
  }
}

export async function watchContext(context, findings) {
  context.on('request', (request) => {
    if (findings.origins.has(new URL(request.url()).origin)) return;
    if (request.resourceType() !== 'document' || !findings.opened.has(request.url()))
      findings.faults.push(`request for ${request.url()} (${request.resourceType()})`);
  });
  context.on('console', (message) => findings.faults.push(`console ${message.type()}: ${message.text()}`));
  context.on('weberror', (error) => findings.faults.push(`page error: ${error.error().message}`));
  await context.exposeBinding('mirrowinTestViolation', (_source, text) => findings.faults.push(`CSP violation: ${text}`));
  await context.addInitScript(() => {
    document.addEventListener('securitypolicyviolation', (event) =>
      window.mirrowinTestViolation(`${event.violatedDirective} ${event.blockedURI}`),
    );
  });
}

export const test = base.extend({
  findings: [
    async ({}, use) => {
      // expected: patterns of what a test causes on purpose (the browser's own messages of a refused load).
      const findings = { opened: new Set(), origins: new Set(), expected: [], faults: [] };
      await use(findings);
      const faults = findings.faults.filter((fault) => !findings.expected.some((pattern) => pattern.test(fault)));
      expect(faults, 'requests, CSP violations, errors or console messages').toEqual([]);
    },
    { auto: true },
  ],
  // The test's context is watched, and so is every context it makes with newWatchedContext.
  context: async ({ context, findings }, use) => {
    await watchContext(context, findings);
    await use(context);
  },
  newWatchedContext: async ({ browser, findings }, use) => {
    const contexts = [];
    await use(async (options) => {
      const context = await browser.newContext(options);
      contexts.push(context);
      await watchContext(context, findings);
      return { context, newPage: () => context.newPage() };
    });
    for (const context of contexts) await context.close();
  },
  // Opens the page (or `url`) in `page` and waits until it can derive.
  openPage: async ({ page, findings }, use) => {
    await use(async (target = page, url = PAGE_URL) => {
      findings.opened.add(url);
      await target.goto(url);
      await expect(target.locator('html')).toHaveAttribute('data-state', 'ready');
      return formOf(target);
    });
  },
});
