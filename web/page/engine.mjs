// The WebAssembly engine (web/engine): derive/, the page's code-page tables
// and text conversion, the dialog's integer rule, and the site's text of an
// address (site/).

// Compiled at once: the module is small, and the page can derive as soon as
// its script has run.
export function loadEngine(wasmBytes) {
  // The module imports nothing.
  const instance = new WebAssembly.Instance(new WebAssembly.Module(wasmBytes), {});
  const e = instance.exports;
  e._initialize();
  let codePageTable = null;
  let siteTable = null;

  // The module's memory grows while it makes room (and while it works),
  // which detaches every view of it taken before: each view is taken after
  // the call that may grow it.
  const writeBytes = (parts) => {
    const total = parts.reduce((sum, p) => sum + p.length, 0);
    const start = e.input_buffer(total);
    const view = new Uint8Array(e.memory.buffer, start, total);
    let at = 0;
    for (const p of parts) {
      view.set(p, at);
      at += p.length;
    }
  };
  const writeTexts = (texts) => {
    const total = texts.reduce((sum, t) => sum + t.length, 0);
    const start = e.input_buffer(total * 2);
    const view = new Uint16Array(e.memory.buffer, start, total);
    let at = 0;
    for (const text of texts) for (let i = 0; i < text.length; i++) view[at++] = text.charCodeAt(i);
  };
  const readOutput = (length) => {
    const start = e.output_text();
    return new Uint8Array(e.memory.buffer, start, length).slice();
  };
  const ascii = (length) => String.fromCharCode(...readOutput(length));
  // The engine names its reasons itself (web/engine/page_code_page.h,
  // site/site_text_error.h): undefined for none.
  const reason = (length) => (length === 0 ? undefined : ascii(length));

  return {
    // The code page whose table (the bytes mirrowin-page-tables wrote) is given.
    useCodePage(table) {
      if (table === codePageTable) return;
      // A table that fails to load leaves the engine with none.
      codePageTable = null;
      writeBytes([table]);
      if (!e.load_code_page(table.length)) throw new Error('not a code page table');
      codePageTable = table;
    },
    // { password } for the three texts (strings), or { refused: [why for
    // each text, undefined where it was taken] }, and where a text holds a
    // character the code page holds only decomposed, decomposed: [for each
    // text { character, form }, code points: the character and those that
    // stand for it].
    derive(otherInfo, keyPhrase, login, maxChars, allowDigits) {
      writeTexts([otherInfo, keyPhrase, login]);
      const length = e.derive_text_password(otherInfo.length, keyPhrase.length, login.length, maxChars, allowDigits);
      if (length >= 0) return { password: ascii(length) };
      const refused = [0, 1, 2].map((field) => reason(e.text_error_name(field)));
      if (!refused.includes('decomposed')) return { refused };
      const decomposed = [0, 1, 2].map((field) => {
        const count = e.decomposed_character(field);
        if (count === 0) return undefined;
        const points = new DataView(readOutput(count * 4).buffer);
        const [character, ...form] = Array.from({ length: count }, (_, i) => points.getUint32(i * 4, true));
        return { character, form };
      });
      return { refused, decomposed };
    },
    // The password of texts given as the code page's bytes.
    deriveBytes(otherInfo, keyPhrase, login, maxChars, allowDigits) {
      writeBytes([otherInfo, keyPhrase, login]);
      return ascii(e.derive_password(otherInfo.length, keyPhrase.length, login.length, maxChars, allowDigits));
    },
    // { text } the site's text of an address (a string: the browser's
    // location or what a user typed), by the site's table (the bytes of
    // site-table.bin); or { error } why it has none ('not-web', 'no-host',
    // 'bad-port', 'bad-host', 'empty-label', 'bad-ip').
    siteText(address, table) {
      if (table !== siteTable) {
        siteTable = null;
        writeBytes([table]);
        if (!e.load_site_table(table.length)) throw new Error('not a site table');
        siteTable = table;
      }
      const bytes = new TextEncoder().encode(address);
      writeBytes([bytes]);
      const result = e.site_text(bytes.length);
      if (result < 0) return { error: reason(e.site_text_error_name(-result)) };
      return { text: new TextDecoder().decode(new Uint8Array(e.memory.buffer, e.output_text(), result)) };
    },
    // The integer a Max Chars text holds by the dialog's rule, or null.
    parseInt(text) {
      const bytes = new TextEncoder().encode(text);
      writeBytes([bytes]);
      return e.parse_int(bytes.length) ? e.parsed_int() : null;
    },
  };
}
