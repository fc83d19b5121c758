// The options page: the remembered sites (site_memory.mjs), forgetting one
// or all, and the list to and from a JSON file.
import { api } from './extension_api.mjs';
import { CODE_PAGE_NAMES } from './page/code_pages.mjs';
import { base64Bytes } from './page/page_tables.mjs';
import { startEngine } from './page/engine_start.mjs';
import { ENGINE, SITE_TABLE } from './engine_data.mjs';
import { MAX_FILE_BYTES, SiteListError, importConcerns, mergeSites, parseSiteList, siteListText, siteStore, visible } from './site_memory.mjs';

const $ = (id) => document.getElementById(id);
const sites = siteStore(api.storage.local);
// The engine's site text of a name, which an imported name must be of itself.
const engine = ENGINE === '' ? null : startEngine(ENGINE);
const siteTable = engine ? base64Bytes(SITE_TABLE) : null;
const siteTextOf = (text) => engine.siteText(text, siteTable).text ?? null;
const status = (text) => ($('status').textContent = text);
const alert = (text) => ($('messages').textContent = text);

const cell = (text) => Object.assign(document.createElement('td'), { textContent: text });

async function show() {
  const list = await sites.all();
  const names = [...list.keys()].sort();
  $('no-sites').hidden = names.length > 0;
  $('forget-all').disabled = names.length === 0;
  $('export').disabled = names.length === 0;
  $('sites').querySelector('tbody').replaceChildren(
    ...names.map((site) => {
      const entry = list.get(site);
      const row = document.createElement('tr');
      const twin = entry.acceptedTwin === undefined ? '' : ` (shares its password with ${visible(entry.acceptedTwin)})`;
      const name = Object.assign(document.createElement('th'), { scope: 'row', textContent: `${visible(site)}${twin}` });
      const forget = Object.assign(document.createElement('button'), { type: 'button', textContent: 'Forget' });
      forget.setAttribute('aria-label', `Forget ${site}`);
      forget.addEventListener('click', async () => {
        await sites.forget(site);
        await show();
        alert('');
        status(`Forgotten: ${site}.`);
        $('forget-all').focus();
      });
      const action = document.createElement('td');
      action.append(forget);
      row.append(name, cell(entry.otherInfo), cell(entry.login), cell(String(entry.maxChars)),
        cell(entry.allowDigits ? 'yes' : 'no'), cell(`${entry.codePage} ${CODE_PAGE_NAMES.get(entry.codePage) ?? ''}`), action);
      return row;
    }),
  );
  return names.length;
}

const confirmAll = (asking) => {
  $('confirm-forget-all').hidden = !asking;
  $('forget-all').hidden = asking;
};
$('forget-all').addEventListener('click', () => {
  confirmAll(true);
  $('forget-all-no').focus();
});
$('forget-all-no').addEventListener('click', () => {
  confirmAll(false);
  $('forget-all').focus();
});
$('forget-all-yes').addEventListener('click', async () => {
  const count = (await sites.all()).size;
  await sites.forgetAll();
  confirmAll(false);
  await show();
  alert('');
  status(`Forgotten: all ${count} sites.`);
  $('import').focus();
});

$('export').addEventListener('click', async () => {
  const file = new Blob([siteListText(await sites.all())], { type: 'application/json' });
  const link = Object.assign(document.createElement('a'), { href: URL.createObjectURL(file), download: 'mirrowin-sites.json' });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60_000);
  status('Exported the list as mirrowin-sites.json.');
});

// Asks whether to import a list despite `concerns`; a promise of the answer.
function confirmImport(name, concerns) {
  $('import-question-text').textContent = `${name} holds sites whose passwords would not be their own, or would be weak:`;
  $('import-concerns').replaceChildren(...concerns.map(({ text }) => Object.assign(document.createElement('li'), { textContent: text })));
  $('import-question').hidden = false;
  $('import-no').focus();
  return new Promise((resolve) => {
    const answer = (said) => () => {
      $('import-question').hidden = true;
      $('import-yes').onclick = $('import-no').onclick = null;
      $('import').focus();
      resolve(said);
    };
    $('import-yes').onclick = answer(true);
    $('import-no').onclick = answer(false);
  });
}

const listed = (names) => (names.length ? `${names.length} (${names.map(visible).join(', ')})` : 'none');
$('import').addEventListener('change', async (event) => {
  const [file] = event.target.files;
  event.target.value = '';
  if (!file) return;
  status('');
  alert('');
  try {
    if (!engine) throw new SiteListError('This browser does not run WebAssembly, which Mirrowin needs to read the names of a list.');
    // A file too large for a list is not read at all.
    const imported = parseSiteList(file.size > MAX_FILE_BYTES ? '' : await file.text(), siteTextOf, file.size);
    const { sites: merged, added, replaced } = mergeSites(await sites.all(), imported);
    const concerns = importConcerns(imported, siteTextOf);
    if (concerns.some((concern) => concern.confirm) && !(await confirmImport(file.name, concerns)))
      return status(`${file.name} was not imported: the list is as it was.`);
    await sites.replaceAll(merged);
    await show();
    const warnings = concerns.filter((concern) => !concern.confirm).map(({ text }) => ` ${text}`).join('');
    status(`Imported ${file.name}: added ${listed(added)}; replaced ${listed(replaced)}.${warnings}`);
  } catch (error) {
    if (!(error instanceof SiteListError)) throw error;
    alert(`${file.name} was not imported, and the list is as it was. ${error.message}`);
  }
});

await show();
document.documentElement.dataset.state = 'ready';
