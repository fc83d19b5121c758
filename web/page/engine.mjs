// The WebAssembly engine (web/engine): derive/, the page's code-page tables
// and text conversion, the dialog's integer rule, the site's text of an
// address, its look-alikes and twins (site/), what the known sites' data
// says of it (knownsites/), and a site's rules (rules/).

// What look_alike returns, by its number (site/look_alike.h).
const LOOK_ALIKE_KINDS = [null, 'mixed-alphabets', 'looks-latin'];

// Compiled at once: the module is small, and the page can derive as soon as
// its script has run.
export function loadEngine(wasmBytes) {
  // The module imports nothing.
  const instance = new WebAssembly.Instance(new WebAssembly.Module(wasmBytes), {});
  const e = instance.exports;
  e._initialize();
  let codePageTable = null;
  let siteTable = null;
  let knownSitesTable = null;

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
  const utf8 = (length) => new TextDecoder().decode(readOutput(length));
  // The engine names why it refused a text (web/engine/page_code_page.h):
  // undefined where it did not.
  const reason = (length) => (length === 0 ? undefined : ascii(length));
  const encoded = (text) => new TextEncoder().encode(text);
  const lines = (length) => (length > 0 ? utf8(length).split('\n') : []);
  const useSiteTable = (table) => {
    if (table === siteTable) return;
    siteTable = null;
    knownSitesTable = null; // its well-known site texts were taken by the site's table
    writeBytes([table]);
    if (!e.load_site_table(table.length)) throw new Error('not a site table');
    siteTable = table;
  };
  // The known sites' table (known-sites.bin), read with the site's table.
  const useKnownSites = (known, table) => {
    useSiteTable(table);
    if (known === knownSitesTable) return;
    knownSitesTable = null;
    writeBytes([known]);
    if (!e.load_known_sites(known.length)) throw new Error('not a known sites table');
    knownSitesTable = known;
  };
  // Why the texts written last were refused, as derive gives it.
  const textRefusal = () => {
    const refused = [0, 1, 2].map((field) => reason(e.text_error_name(field)));
    const characters = [0, 1, 2].map((field) => e.refused_character(field) || undefined);
    if (!refused.includes('decomposed')) return { refused, characters };
    const decomposed = [0, 1, 2].map((field) => {
      const count = e.decomposed_character(field);
      if (count === 0) return undefined;
      const points = new DataView(readOutput(count * 4).buffer);
      const [character, ...form] = Array.from({ length: count }, (_, i) => points.getUint32(i * 4, true));
      return { character, form };
    });
    return { refused, characters, decomposed };
  };
  // A site's rules for the calls that follow: one text or several, each
  // read on its own.
  const readRules = (rules) => {
    const bytes = encoded([rules].flat().join('\0'));
    writeBytes([bytes]);
    e.read_rules(bytes.length);
  };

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
    // each text, undefined where it was taken], characters: [for each text
    // refused for a character ('not-held', 'decomposed') its code point] },
    // and where a text holds a character the code page holds only
    // decomposed, decomposed: [for each text { character, form }, code
    // points: the character and those that stand for it].
    derive(otherInfo, keyPhrase, login, maxChars, allowDigits) {
      writeTexts([otherInfo, keyPhrase, login]);
      const length = e.derive_text_password(otherInfo.length, keyPhrase.length, login.length, maxChars, allowDigits);
      if (length >= 0) return { password: ascii(length) };
      return textRefusal();
    },
    // The numbers of the code pages that hold the character (a code point)
    // exactly, in mirrowin-cli's order, from a table the build made with its
    // converters; null when the engine cannot tell.
    codePagesHolding(character) {
      const count = e.code_pages_holding(character);
      if (count < 0) return null;
      const numbers = new DataView(readOutput(count * 2).buffer);
      return Array.from({ length: count }, (_, i) => numbers.getUint16(i * 2, true));
    },
    // The password of texts given as the code page's bytes.
    deriveBytes(otherInfo, keyPhrase, login, maxChars, allowDigits) {
      writeBytes([otherInfo, keyPhrase, login]);
      return ascii(e.derive_password(otherInfo.length, keyPhrase.length, login.length, maxChars, allowDigits));
    },
    // { text } the site's text of an address (a string: the browser's
    // location or what a user typed), by the site's table (the bytes of
    // site-table.bin); or { error } why it has none, by its name in
    // site/site_text_error.h ('not-web', 'bad-host', 'bad-bidi', ...).
    siteText(address, table) {
      useSiteTable(table);
      const bytes = encoded(address);
      writeBytes([bytes]);
      const result = e.site_text(bytes.length);
      if (result < 0) return { error: utf8(e.site_text_error_name(-result)) };
      return { text: utf8(result) };
    },
    // The whole host of an address in the site text's form
    // ('login.example.co.uk'), or '' when it has no site text: what the
    // known sites are looked up by first.
    siteHost(address, table) {
      useSiteTable(table);
      const bytes = encoded(address);
      writeBytes([bytes]);
      return utf8(e.site_host(bytes.length));
    },
    // null when a site text is written as its own name, else { kind:
    // 'mixed-alphabets' or 'looks-latin', addressBarForm: the name as the
    // address bar shows it ('xn--80ak6aa92e.com'), looksLike: the Latin name
    // it passes for ('apple.com') or '', warning: a sentence to show }.
    lookAlike(siteText, table) {
      useSiteTable(table);
      const bytes = encoded(siteText);
      writeBytes([bytes]);
      const kind = LOOK_ALIKE_KINDS[e.look_alike(bytes.length)];
      const [addressBarForm, looksLike, warning] = utf8(e.output_length()).split('\n');
      return kind ? { kind, addressBarForm, looksLike, warning } : null;
    },
    // The look-alike twin of a site text: { twin, warning } when another
    // site, of those remembered (an array of site texts) or the well-known
    // ones, gets the same password ('barclaysco.uk' and 'barclays.co.uk');
    // else null.
    twinOf(siteText, remembered, table, known) {
      useKnownSites(known, table);
      const site = encoded(siteText);
      const others = encoded(remembered.join('\n'));
      writeBytes([site, others]);
      const length = e.twin_of(site.length, others.length);
      if (length < 0) return null;
      const [twin, warning] = utf8(length).split('\n');
      return { twin, warning };
    },
    // The known sites' rule for a site, by the host of its address (siteHost)
    // and then its site text: { domain, rules } (the rules in the syntax of
    // the passwordrules attribute), or null.
    knownRules(host, siteText, table, known) {
      useKnownSites(known, table);
      const hostBytes = encoded(host);
      const siteBytes = encoded(siteText);
      writeBytes([hostBytes, siteBytes]);
      const length = e.known_rules(hostBytes.length, siteBytes.length);
      if (length < 0) return null;
      const text = utf8(length);
      const lineBreak = text.indexOf('\n');
      return { domain: text.slice(0, lineBreak), rules: text.slice(lineBreak + 1) };
    },
    // The sites that share accounts with a site (its host or site text), in
    // the data's order: [] for none.
    sharingAccounts(site, table, known) {
      useKnownSites(known, table);
      const bytes = encoded(site);
      writeBytes([bytes]);
      return lines(e.sharing_accounts(bytes.length));
    },
    // The address of a site's change-password page, or null where its own
    // /.well-known/change-password is the one to try.
    changePasswordAddress(site, table, known) {
      useKnownSites(known, table);
      const bytes = encoded(site);
      writeBytes([bytes]);
      const length = e.change_password_address(bytes.length);
      return length < 0 ? null : utf8(length);
    },
    // Every domain the known sites name.
    knownDomains(table, known) {
      useKnownSites(known, table);
      return lines(e.known_domains());
    },
    // The setting closest to the user's Max Chars and digits whose password
    // meets a site's rules, and that password: { setting: { maxChars,
    // allowDigits, capital, symbol ('' for none) }, password }; where no
    // setting can, { choiceRefused: why ('too-long', 'too-short',
    // 'contradictory', 'no-lower-case', 'no-character', 'two-symbols',
    // 'no-password'), message: in words, naming the site as `site` does };
    // for texts the code page cannot hold, what derive gives. `rules` is a
    // rules text (a page's passwordrules attribute, the known sites' rule)
    // or several, each read on its own: ['required: upper', 'minlength: 8'].
    chooseSetting(rules, otherInfo, keyPhrase, login, maxChars, allowDigits, site = 'this site') {
      readRules(rules);
      writeTexts([otherInfo, keyPhrase, login]);
      const length = e.choose_setting(otherInfo.length, keyPhrase.length, login.length, maxChars, allowDigits);
      if (length === -1) return textRefusal();
      if (length === -2) {
        const choiceRefused = ascii(e.choice_refusal());
        const name = encoded(site);
        writeBytes([name]);
        return { choiceRefused, message: utf8(e.refusal_message(name.length)) };
      }
      const password = ascii(length);
      const symbol = e.chosen_symbol();
      const setting = {
        maxChars: e.chosen_max_chars(),
        allowDigits: e.chosen_digits(),
        capital: e.chosen_capital() === 1,
        symbol: symbol === 0 ? '' : String.fromCharCode(symbol),
      };
      return { setting, password };
    },
    // The password with the site rules after it (capital: the first letter
    // a to z upper-case; symbol: one symbol appended, '' for none): {
    // password }; { siteRulesError: 'no-letter', 'ends-in-blank' or
    // 'not-a-symbol' }; for texts the code page cannot hold, what derive gives.
    sitePassword(otherInfo, keyPhrase, login, maxChars, allowDigits, { capital = false, symbol = '' } = {}) {
      writeTexts([otherInfo, keyPhrase, login]);
      // Anything but one character is no symbol.
      const code = symbol === '' ? 0 : symbol.length === 1 ? symbol.charCodeAt(0) : 0x80;
      const length = e.site_password(
        otherInfo.length, keyPhrase.length, login.length, maxChars, allowDigits, capital ? 1 : 0, code);
      if (length === -1) return textRefusal();
      if (length === -2) return { siteRulesError: ascii(e.site_rules_error()) };
      return { password: ascii(length) };
    },
    // What a site's rules (as chooseSetting takes them) ask for, in words:
    // "8 to 16 characters, an upper-case letter and a symbol"; '' for nothing.
    describeRules(rules) {
      readRules(rules);
      return utf8(e.describe_rules());
    },
    // What a password lacks of a site's rules, in words: "an upper-case
    // letter and a symbol"; '' when it meets them.
    unmetRules(rules, password) {
      readRules(rules);
      const bytes = encoded(password);
      writeBytes([bytes]);
      return utf8(e.unmet_rules(bytes.length));
    },
    // The integer a Max Chars text holds by the dialog's rule, or null.
    parseInt(text) {
      const bytes = new TextEncoder().encode(text);
      writeBytes([bytes]);
      return e.parse_int(bytes.length) ? e.parsed_int() : null;
    },
  };
}
