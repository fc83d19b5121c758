// The popup: the page's form (web/page/form.mjs) on the page's engine, in a
// window of its own (popup_window.mjs), for the tab it was opened on, with
// what the extension adds: the site's text and what was used there before,
// filling the password into the page, forgetting the site.
import { api } from './extension_api.mjs';
import { base64Bytes } from './page/page_tables.mjs';
import { startEngine, tableCache } from './page/engine_start.mjs';
import { settingsStore } from './page/settings.mjs';
import { startForm } from './page/form.mjs';
import { ENGINE, KNOWN_SITES, SITE_TABLE, TABLES } from './engine_data.mjs';
import { inPage } from './fill.mjs';
import { closeActionPage, fitPopupWindow, holdKeyboard, popupTab } from './popup_window.mjs';
import { SiteListError, siteStore } from './site_memory.mjs';
import { storedSettings } from './stored_settings.mjs';

const $ = (id) => document.getElementById(id);
const tell = (text) => ($('fill-status').textContent = text);
const instead = (why) => `${why}; copy the password instead.`;
const NOT_WEB = instead('Mirrowin fills web pages only');
const NO_FIELD = instead('This page has no password field to fill');

// `request` run in the tab's top frame (fill.mjs): its answer, or null
// where the browser let the extension in nowhere.
async function runInPage(tab, request) {
  try {
    const [frame] = await api.scripting.executeScript({ target: { tabId: tab.id }, func: inPage, args: [request] });
    return frame?.result ?? null;
  } catch {
    return null;
  }
}

// What the page the popup was opened on lets it fill: { origin, secure,
// passwordFields } or { why } it cannot.
async function probe(tab, url) {
  if (url?.protocol !== 'https:' && url?.protocol !== 'http:') return { why: NOT_WEB };
  const answer = await runInPage(tab, { origin: url.origin });
  if (answer?.origin !== url.origin) return { why: instead('The browser lets no extension into this page') };
  return answer;
}

closeActionPage();
const [tab, stored] = await Promise.all([popupTab(), storedSettings(api.storage.local)]);
const engine = ENGINE === '' ? null : startEngine(ENGINE);
const codePageTable = tableCache(async (codePage) => base64Bytes((await TABLES.get(codePage)()).TABLE));
const sites = siteStore(api.storage.local);
const url = (() => {
  try {
    return new URL(tab?.url ?? '');
  } catch {
    return null;
  }
})();
const siteTable = engine ? base64Bytes(SITE_TABLE) : null;
// The site's text of the tab's address (site/'s rule, in the engine), or null.
const site = engine && url ? (engine.siteText(url.href, siteTable).text ?? null) : null;
const rememberedSites = await sites.all();
// What is remembered for the site, as it is now.
let remembered = site ? rememberedSites.get(site) : undefined;
// What the page lets the popup fill, once looked at.
const probed = probe(tab, url);
// The last press's password and what made it, with whether it is this
// site's (forSite: made of its text or of what is remembered for it) and
// whether it is its text's (ofSiteText).
let made = null;
// The site's look-alike twin ({ twin, warning }, site/twins.h) or null, once
// looked for: reading the well-known sites takes a moment, which the popup
// takes once it is ready.
let twinLookedFor;
const twinFound = new Promise((resolve) => (twinLookedFor = resolve));

// Whether `created` is this site's password: { forSite, ofSiteText }. Other
// information is compared as the password takes it (without full stops,
// blanks and commas, in upper case): by the password it gives.
function madeFor(created) {
  const same = (otherInfo) =>
    otherInfo === created.otherInfo ||
    engine.derive(otherInfo, form.fields.keyPhrase.value, created.login, created.maxChars, created.allowDigits ? 1 : 0).password ===
      created.password;
  const ofSiteText = site !== null && same(site);
  return { ofSiteText, forSite: ofSiteText || (remembered !== undefined && same(remembered.otherInfo)) };
}

// Remembers what `created` used for the site, with what the user accepted
// of its twin; what to say where the list cannot keep it, else ''.
async function remember(created, acceptedTwin = remembered?.acceptedTwin) {
  try {
    remembered = await sites.remember(site, { ...created, acceptedTwin });
    $('forget-site').hidden = false;
    return '';
  } catch (error) {
    if (!(error instanceof SiteListError)) throw error;
    return `Not remembered for ${site}: ${error.message}`;
  }
}

// Asks `question` beside Fill; a promise of whether the user said yes. A
// question asked before it, or a new press, is answered no.
let answerOpen = () => {};
function ask(question, yes) {
  answerOpen(false);
  $('fill-question-text').textContent = question;
  $('fill-yes').textContent = yes;
  $('fill-question').hidden = false;
  $('fill-yes').focus();
  return new Promise((resolve) => {
    answerOpen = (said) => {
      answerOpen = () => {};
      $('fill-question').hidden = true;
      resolve(said);
    };
  });
}
$('fill-yes').addEventListener('click', () => answerOpen(true));
$('fill-no').addEventListener('click', () => answerOpen(false));

// The twin the user is to accept before the password made last goes to the
// page or the clipboard: on a look-alike twin, the password of the site's
// text is the twin's too. Once accepted it is remembered for the site.
async function twinToAccept() {
  const twin = await twinFound;
  return twin && made?.ofSiteText && remembered?.acceptedTwin !== twin.twin ? twin : null;
}
async function acceptTwin(twin, going, yes) {
  if (!(await ask(`${twin.warning} ${going} ${site} all the same?`, yes))) return false;
  await remember(made, twin.twin);
  return true;
}

// Closes the popup once the user could read what it filled.
const closeSoon = () => setTimeout(() => window.close(), 1500);

function filledText({ filled, login }) {
  const password = filled === 2 ? 'the password into both its fields' : 'the password';
  if (login === 'filled') return `Filled ${password} and the login.`;
  if (login === 'kept') return `Filled ${password}; the user-name field already held a name, which was left as it was.`;
  if (login === 'absent') return `Filled ${password}; this form has no user-name field the login could go into.`;
  return `Filled ${password}.`;
}

const NO_PASSWORD = {
  none: 'Create a password first; then it can be filled.',
  changed: 'The fields changed since the password was made: press "Create Password..." again, then Fill.',
  refused: 'No password was made, so nothing was filled.',
};

let picks = 0;
// Fills the password made last into the page (Enter in the key phrase:
// only when nothing needs asking first); `unkept` says what the press could
// not remember.
async function fill({ byEnter = false, unkept = '' } = {}) {
  const password = form.fields.password.value;
  if (password === '' || made?.password !== password) return tell(NO_PASSWORD[form.noPasswordReason()]);
  const page = await probed;
  if (page.why) return tell(page.why);
  if (!page.secure && !$('fill-insecure').checked)
    return tell('This page is not secure (http): tick the box to fill it anyway, or copy the password.');
  const twin = await twinToAccept();
  if (twin) {
    if (byEnter) return tell(`${twin.warning} Not filled: Fill asks first.`);
    if (!(await acceptTwin(twin, 'Fill it into', 'Fill it in'))) return tell('Nothing was filled.');
    if (form.fields.password.value !== password) return tell(NO_PASSWORD[form.noPasswordReason()]);
  }
  if (!made.forSite) {
    const other = made.otherInfo === '' ? 'no site (Other information is empty)' : made.otherInfo;
    const here = site ?? page.origin;
    if (byEnter) return tell(`Made for ${other}, not ${here}: not filled. Fill asks first.`);
    if (!(await ask(`This password is made for ${other}, not ${here}. Fill it into ${here} all the same?`, 'Fill it in')))
      return tell('Nothing was filled.');
    if (form.fields.password.value !== password) return tell(NO_PASSWORD[form.noPasswordReason()]);
    made.forSite = true;
    if (site) unkept = await remember(made);
  }

  const request = { origin: page.origin, password, login: form.fields.login.value };
  let answer = await runInPage(tab, request);
  if (answer?.refused === 'ask') {
    tell('This page has more than one password field: click the one to fill, in the page, within a minute.');
    const asking = ++picks;
    answer = await runInPage(tab, { ...request, pick: true });
    if (asking !== picks) return; // a later Fill asks now
  }
  if (!answer || answer.refused === 'navigated')
    return tell('The tab has left the page this window was opened on: nothing was filled. Open Mirrowin again there.');
  if (answer.refused === 'no-pick') return tell('No password field was clicked: nothing was filled.');
  if (answer.refused) return tell(NO_FIELD);
  tell(`${filledText(answer)}${unkept && ` ${unkept}`}`);
  if (!unkept && answer.login !== 'kept' && answer.login !== 'absent') closeSoon();
}

const form = startForm({
  engine,
  codePageTable,
  settings: settingsStore(() => stored),
  languages: navigator.languages ?? [navigator.language],
  async mayCopy() {
    const twin = await twinToAccept();
    return !twin || acceptTwin(twin, 'Copy it for', 'Copy it');
  },
  async onCreated(created, trigger) {
    answerOpen(false);
    made = { ...created, ...madeFor(created) };
    // Another site's password is remembered for this one only once the user fills it in here.
    const unkept = made.forSite ? await remember(created) : '';
    if (unkept) tell(unkept);
    // Enter in the key phrase creates and fills.
    if (trigger === form.fields.keyPhrase) await fill({ byEnter: true, unkept });
  },
});
holdKeyboard(form.fields.keyPhrase, () =>
  tell('A window opened while the key phrase was typed and took the keyboard for a moment: what was typed then went there, not here. Check the key phrase, or type it again.'),
);
if (!engine && ENGINE !== '') {
  form.say(['This browser does not run WebAssembly, which Mirrowin needs to make passwords.']);
  $('create').disabled = true;
}

if (site) form.restore(remembered ?? { otherInfo: site });
$('forget-site').hidden = !remembered;
$('fill-site').textContent = url ? url.host || url.protocol : '';

$('fill').addEventListener('click', () => fill());
$('forget-site').addEventListener('click', async () => {
  await sites.forget(site);
  remembered = undefined;
  $('forget-site').hidden = true;
  form.fields.keyPhrase.focus();
  tell(`Forgotten: ${site}. Nothing is remembered for it now.`);
});
$('open-sites').addEventListener('click', () => api.runtime.openOptionsPage());

const ready = engine ? codePageTable(Number(form.fields.codePage.value)).then((table) => engine.useCodePage(table)) : null;
const looked = await probed;
if (looked.why) tell(looked.why);
else if (looked.passwordFields === 0) tell('This page shows no password field now; Fill looks again when pressed.');
$('fill-insecure-line').hidden = Boolean(looked.why) || looked.secure;
await Promise.all([ready, fitPopupWindow().catch(() => {})]);
document.documentElement.dataset.state = 'ready';
performance.mark('mirrowin-ready');

// What the site's name may pass for: a name written in letters that look
// Latin (shown also as the address bar shows it), a twin that gets the
// same password as another site.
setTimeout(() => {
  let twin = null;
  try {
    if (!site) return;
    const others = [...rememberedSites.keys()].filter((name) => name !== site);
    twin = engine.twinOf(site, others, siteTable, base64Bytes(KNOWN_SITES));
    const warnings = [engine.lookAlike(site, siteTable)?.warning, twin?.warning].filter(Boolean);
    $('site-warning').textContent = warnings.join(' ');
    $('site-warning').hidden = warnings.length === 0;
  } finally {
    twinLookedFor(twin);
  }
});
