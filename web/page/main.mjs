// The page: the form (form.mjs) on the engine and the code-page tables that
// stand in data blocks around this script: the engine and the small tables
// before it, the large ones after it.
import { base64Bytes } from './page_tables.mjs';
import { startEngine, tableCache } from './engine_start.mjs';
import { settingsStore } from './settings.mjs';
import { startForm } from './form.mjs';

const $ = (id) => document.getElementById(id);

// In a single-byte code page the page can derive once this script has run;
// in a double-byte one, once the browser has read that code page's block,
// while it still reads the rest.
function parsedBlock(id) {
  return new Promise((resolve) => {
    // A block is whole once the element after it (or the document's end) is there.
    const whole = () => $(id) && ($(id).nextElementSibling || document.readyState !== 'loading');
    if (whole()) return resolve($(id));
    const watch = new MutationObserver(() => {
      if (!whole()) return;
      watch.disconnect();
      resolve($(id));
    });
    watch.observe(document.body, { childList: true });
    document.addEventListener('DOMContentLoaded', () => {
      watch.disconnect();
      resolve($(id));
    }, { once: true });
  });
}

// Each code page's table is read the first time it is chosen.
const codePageTable = tableCache(async (codePage) => base64Bytes((await parsedBlock(`code-page-${codePage}`)).textContent));

// The benchmark's bare page has neither engine nor tables.
const engine = $('engine') && startEngine($('engine').textContent);
const form = startForm({
  engine,
  codePageTable,
  settings: settingsStore(() => window.localStorage),
  languages: navigator.languages ?? [navigator.language],
});
if ($('engine') && !engine) {
  form.say(['This browser does not run WebAssembly, which this page needs to make passwords.']);
  $('create').disabled = true;
}
if (engine || !$('engine')) {
  const ready = engine ? codePageTable(form.firstCodePage).then((table) => engine.useCodePage(table)) : Promise.resolve();
  ready.then(() => {
    document.documentElement.dataset.state = 'ready';
    performance.mark('mirrowin-ready');
  });
}
