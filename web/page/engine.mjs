// The WebAssembly engine (web/engine): derive/ and the dialog's integer rule.

// The C library's error output, which only an abort would use: writes fail.
const NO_SYSTEM = 52; // WASI's ENOSYS
const WASI_STUBS = { fd_write: () => NO_SYSTEM, fd_seek: () => NO_SYSTEM, fd_close: () => NO_SYSTEM };

export async function loadEngine(wasmBytes) {
  const { instance } = await WebAssembly.instantiate(wasmBytes, { wasi_snapshot_preview1: WASI_STUBS });
  const e = instance.exports;
  e._initialize();
  let codePageTable = null;

  const writeInput = (parts) => {
    const total = parts.reduce((sum, p) => sum + p.length, 0);
    const address = e.input_buffer(total);
    const view = new Uint8Array(e.memory.buffer, address, total);
    let at = 0;
    for (const p of parts) {
      view.set(p, at);
      at += p.length;
    }
  };
  const readOutput = (length) => new Uint8Array(e.memory.buffer, e.output_text(), length).slice();

  return {
    // The upper-casing rules of `table` (parseCodePageTable) for the next derivations.
    useCaseTable(table) {
      if (table === codePageTable) return;
      e.reset_case_table();
      for (const [first, last] of table.leadRanges) e.set_lead_bytes(first, last);
      for (const [byte, upper] of table.lowerCase) e.set_lower_case(byte, upper);
      for (const [character, upper] of table.pairUppers)
        if (!e.set_pair_upper(character, upper)) throw new Error('the case table refused a pair');
      codePageTable = table;
    },
    describeCaseTable() {
      return new TextDecoder().decode(readOutput(e.describe_case_table()));
    },
    // The password (a string of ASCII letters, digits and a space) of texts in code-page bytes.
    derive(otherInfo, keyPhrase, login, maxChars, allowDigits) {
      writeInput([otherInfo, keyPhrase, login]);
      const length = e.derive_password(otherInfo.length, keyPhrase.length, login.length, maxChars, allowDigits);
      return String.fromCharCode(...readOutput(length));
    },
    // The integer a Max Chars text holds by the dialog's rule, or null.
    parseInt(text) {
      const bytes = new TextEncoder().encode(text);
      writeInput([bytes]);
      return e.parse_int(bytes.length) ? e.parsed_int() : null;
    },
  };
}
