// Debian's Chromium and Firefox ESR on the test's desktop, as a user runs
// them (a window of their own, the extension loaded, its toolbar button on
// the toolbar), with just enough of a remote interface to read the popup's
// fields: Chromium's DevTools protocol over a pipe, attached to no page but
// the extension's (so that nothing answers a page's dialogs for it), and
// Firefox's WebDriver BiDi (puppeteer-core), which leaves prompts alone.
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { HOST_RULES } from '../sites.mjs';
import { sleep } from './desktop.mjs';

export const GECKO_ID = 'mirrowin@mirrowin.example.com';
const FIREFOX_UUID = '5d1e8f2a-1c3b-4e5f-9a7b-0c1d2e3f4a5b';

// Chromium with the unpacked extension in `tree` (of id `id`), pinned to the toolbar.
export async function startChromium(env, tree, id) {
  const profile = mkdtempSync(join(tmpdir(), 'mirrowin-desktop-chromium-'));
  mkdirSync(join(profile, 'Default'));
  writeFileSync(join(profile, 'Default', 'Preferences'), JSON.stringify({ extensions: { pinned_extensions: [id] } }));
  const args = [
    `--user-data-dir=${profile}`, '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-gpu', '--password-store=basic', '--ignore-certificate-errors',
    `--host-resolver-rules=${HOST_RULES}`, `--disable-extensions-except=${tree}`, `--load-extension=${tree}`,
    '--remote-debugging-pipe', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), 'about:blank',
  ];
  // The protocol's pipe: fd 3 to the browser, fd 4 from it, each message ended by a NUL.
  const child = spawn(process.env.MIRROWIN_CHROMIUM ?? '/usr/bin/chromium', args, { env, stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
  const waiting = new Map();
  let next = 0;
  let input = '';
  child.stdio[4].setEncoding('utf8');
  child.stdio[4].on('data', (chunk) => {
    input += chunk;
    for (let end; (end = input.indexOf('\0')) >= 0; input = input.slice(end + 1)) {
      const message = JSON.parse(input.slice(0, end));
      const answer = waiting.get(message.id);
      if (!answer) continue;
      waiting.delete(message.id);
      if (message.error) answer.reject(new Error(`${answer.method}: ${message.error.message}`));
      else answer.resolve(message.result);
    }
  });
  const send = (method, params = {}, sessionId = undefined) =>
    new Promise((resolve, reject) => {
      const id = ++next;
      waiting.set(id, { resolve, reject, method });
      child.stdio[3].write(`${JSON.stringify({ id, method, params, sessionId })}\0`);
    });
  const targets = async () => (await send('Target.getTargets')).targetInfos;
  return {
    open: (url) => send('Target.createTarget', { url }),
    // The extension's popup, wherever it shows: { evaluate(expression) } or null.
    async popup() {
      const target = (await targets()).find((t) => t.url.startsWith(`chrome-extension://${id}/popup.html`));
      if (!target) return null;
      return {
        async evaluate(expression) {
          const { sessionId } = await send('Target.attachToTarget', { targetId: target.targetId, flatten: true });
          try {
            const { result, exceptionDetails } = await send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true }, sessionId);
            if (exceptionDetails) throw new Error(exceptionDetails.text);
            return result.value;
          } finally {
            await send('Target.detachFromTarget', { sessionId }).catch(() => {});
          }
        },
      };
    },
    async stop() {
      const gone = new Promise((resolve) => child.once('exit', resolve));
      await Promise.race([send('Browser.close'), sleep(3000)]).catch(() => {});
      await Promise.race([gone, sleep(5000)]);
      if (child.exitCode === null && child.signalCode === null) child.kill('SIGKILL');
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Firefox ESR with the extension in `tree` as a temporary add-on, its button
// on the toolbar. Puppeteer's own preferences for tests that would change
// what is measured are set back to Firefox's: the focus as on a desktop,
// the pop-up blocker on.
export async function startFirefox(env, tree, home) {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: process.env.MIRROWIN_FIREFOX ?? '/usr/bin/firefox-esr',
    headless: false,
    env: { ...env, TMPDIR: home },
    acceptInsecureCerts: true,
    args: ['--remote-allow-system-access'],
    extraPrefsFirefox: {
      'extensions.webextensions.uuids': JSON.stringify({ [GECKO_ID]: FIREFOX_UUID }),
      'network.dns.forceResolve': '127.0.0.1',
      'focusmanager.testmode': false,
      'dom.disable_open_during_load': true,
      'remote.prefs.recommended': false,
    },
    defaultViewport: null,
    timeout: 60_000,
  });
  try {
    await browser.installExtension(tree);
    const [page] = await browser.pages();
    const chrome = await chromeScope(browser);
    const settings = await chrome(`async () => {
      CustomizableUI.addWidgetToArea('mirrowin_mirrowin_example_com-browser-action', CustomizableUI.AREA_NAVBAR);
      return { testMode: Services.prefs.getBoolPref('focusmanager.testmode'), blocker: Services.prefs.getBoolPref('dom.disable_open_during_load') };
    }`);
    if (settings.testMode || !settings.blocker) throw new Error(`Firefox is not set as a user's: ${JSON.stringify(settings)}`);
    return {
      open: (url) => page.goto(url),
      async popup() {
        const { result } = await browser.connection.send('browsingContext.getTree', {});
        const context = result.contexts.find((c) => c.url.startsWith(`moz-extension://${FIREFOX_UUID}/popup.html`));
        if (!context) return null;
        return {
          async evaluate(expression) {
            const { result: answer } = await browser.connection.send('script.evaluate', {
              expression, target: { context: context.context }, awaitPromise: true, resultOwnership: 'none',
            });
            if (answer.type !== 'success') throw new Error(JSON.stringify(answer.exceptionDetails?.text ?? answer));
            return deserialize(answer.result);
          },
        };
      },
      stop: () => browser.close(),
    };
  } catch (error) {
    await browser.close();
    throw error;
  }
}

// Runs an async function's source in the browser window's privileged scope.
async function chromeScope(browser) {
  const tree = await browser.connection.send('browsingContext.getTree', { 'moz:scope': 'chrome' });
  const context = tree.result.contexts.find((c) => c.url === 'chrome://browser/content/browser.xhtml').context;
  return async (source) => {
    const { result } = await browser.connection.send('script.evaluate', {
      expression: `(${source})()`, target: { context }, awaitPromise: true, resultOwnership: 'none',
    });
    if (result.type !== 'success') throw new Error(JSON.stringify(result.exceptionDetails?.text ?? result));
    return deserialize(result.result);
  };
}

// A BiDi remote value of plain data, as a JavaScript value.
function deserialize(value) {
  if (value.type === 'object') return Object.fromEntries(value.value.map(([key, item]) => [key, deserialize(item)]));
  if (value.type === 'array') return value.value.map(deserialize);
  return value.value;
}
