// The popup: the page's form (web/page/form.mjs) on the page's engine, in a
// window of its own (popup_window.mjs), for the tab it was opened on, with
// what the extension adds: the site's text and what was used there before,
// filling the password into the page, forgetting the site.
import { api } from './extension_api.mjs';
import { base64Bytes } from './page/page_tables.mjs';
import { loadEngine } from './page/engine.mjs';
import { settingsStore } from './page/settings.mjs';
import { startForm } from './page/form.mjs';
import { ENGINE, SITE_TABLE, TABLES } from './engine_data.mjs';
import { fillPage, probePage } from './fill.mjs';
import { closeActionPage, fitPopupWindow, holdKeyboard, popupTab } from './popup_window.mjs';
import { siteStore } from './site_memory.mjs';
import { storedSettings } from './stored_settings.mjs';

const $ = (id) => document.getElementById(id);
const fillStatus = $('fill-status');
const tell = (text) => (fillStatus.textContent = text);

// The WebAssembly engine: none in the benchmark's bare popup.
function startEngine() {
  if (ENGINE === '') return null;
  try {
    return loadEngine(base64Bytes(ENGINE));
  } catch {
    return null;
  }
}

const tables = new Map();
function codePageTable(codePage) {
  if (!tables.has(codePage)) tables.set(codePage, TABLES.get(codePage)().then((m) => base64Bytes(m.TABLE)));
  return tables.get(codePage);
}

// What filling the tab can do: { origin, secure, passwordFields } or { why }.
async function probe(tab) {
  let url;
  try {
    url = new URL(tab?.url ?? '');
  } catch {
    return { why: 'Mirrowin fills web pages only; copy the password instead.' };
  }
  if (url.protocol !== 'https:' && url.protocol !== 'http:') return { why: 'Mirrowin fills web pages only; copy the password instead.' };
  try {
    const [frame] = await api.scripting.executeScript({ target: { tabId: tab.id }, func: probePage });
    if (frame?.result?.origin !== url.origin) throw new Error('another origin');
    return frame.result;
  } catch {
    return { why: 'The browser lets no extension into this page; copy the password instead.' };
  }
}

closeActionPage();
const [tab, stored] = await Promise.all([popupTab(), storedSettings(api.storage.local)]);
const engine = startEngine();
const sites = siteStore(api.storage.local);
const url = (() => {
  try {
    return new URL(tab?.url ?? '');
  } catch {
    return null;
  }
})();
// The site's text of the tab's address (site/'s rule, in the engine), or null.
const site = engine && url ? (engine.siteText(url.href, base64Bytes(SITE_TABLE)).text ?? null) : null;
let target = { why: 'Looking at the page...' };

async function fill() {
  const password = form.fields.password.value;
  if (password === '') return tell('Create a password first; then it can be filled.');
  if (target.why) return tell(target.why);
  if (target.passwordFields === 0) return tell('This page has no password field to fill; copy the password instead.');
  if (!target.secure && !$('fill-insecure').checked)
    return tell('This page is not secure (http): tick the box to fill it anyway, or copy the password.');
  let answer;
  try {
    const [frame] = await api.scripting.executeScript({
      target: { tabId: tab.id },
      func: fillPage,
      args: [target.origin, password, form.fields.login.value],
    });
    answer = frame?.result ?? { refused: 'navigated' };
  } catch {
    answer = { refused: 'navigated' };
  }
  if (answer.refused === 'navigated')
    return tell('The tab has left the page this window was opened on: nothing was filled. Open Mirrowin again there.');
  if (answer.refused) return tell('This page has no password field to fill; copy the password instead.');
  window.close();
}

const form = startForm({
  engine,
  codePageTable,
  settings: settingsStore(() => stored),
  languages: navigator.languages ?? [navigator.language],
  async onCreated(created, trigger) {
    if (site) {
      await sites.remember(site, created);
      $('forget-site').hidden = false;
    }
    // Enter in the key phrase creates and fills, where there is a field to fill.
    if (trigger === form.fields.keyPhrase && target.passwordFields > 0) await fill();
  },
});
holdKeyboard(form.fields.keyPhrase, () =>
  tell('A window opened while the key phrase was typed and took the keyboard for a moment: what was typed then went there, not here. Check the key phrase, or type it again.'),
);
if (!engine && ENGINE !== '') {
  form.say(['This browser does not run WebAssembly, which Mirrowin needs to make passwords.']);
  $('create').disabled = true;
}

if (site) {
  const remembered = (await sites.all())[site];
  form.restore(remembered ?? { otherInfo: site });
  $('forget-site').hidden = !remembered;
}
$('fill-site').textContent = url ? url.host || url.protocol : '';

$('fill').addEventListener('click', () => fill());
$('forget-site').addEventListener('click', async () => {
  await sites.forget(site);
  $('forget-site').hidden = true;
  form.fields.keyPhrase.focus();
  tell(`Forgotten: ${site}. Nothing is remembered for it now.`);
});
$('open-sites').addEventListener('click', () => api.runtime.openOptionsPage());

const ready = engine ? codePageTable(Number(form.fields.codePage.value)).then((table) => engine.useCodePage(table)) : null;
target = await probe(tab);
if (target.why) tell(target.why);
else if (target.passwordFields === 0) tell('This page has no password field to fill; copy the password instead.');
$('fill-insecure-line').hidden = Boolean(target.why) || target.secure;
await Promise.all([ready, fitPopupWindow().catch(() => {})]);
document.documentElement.dataset.state = 'ready';
performance.mark('mirrowin-ready');
