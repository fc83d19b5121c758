// What the page remembers in the browser's local storage: Max Chars, Allow
// Digits and the code page, and nothing else. Storage that is blocked or
// full makes the page remember nothing; it never stops it.

const KEYS = { maxChars: 'mirrowin.maxChars', allowDigits: 'mirrowin.allowDigits', codePage: 'mirrowin.codePage' };

export const STORAGE_KEYS = Object.values(KEYS);

function openStorage(getStorage) {
  try {
    return getStorage() ?? null;
  } catch {
    return null; // blocked: reading the property throws
  }
}

export function settingsStore(getStorage) {
  const storage = openStorage(getStorage);
  const read = (key) => {
    try {
      return storage?.getItem(key) ?? null;
    } catch {
      return null;
    }
  };
  const write = (key, value) => {
    try {
      storage?.setItem(key, String(value));
    } catch {
      // full or blocked: nothing is remembered
    }
  };
  const readInt = (key) => {
    const text = read(key);
    return text !== null && /^-?\d{1,10}$/.test(text) && Number(text) === (Number(text) | 0) ? Number(text) : null;
  };
  return {
    // { maxChars, allowDigits, codePage }, each null when nothing (valid) is stored.
    load() {
      const digits = read(KEYS.allowDigits);
      return {
        maxChars: readInt(KEYS.maxChars),
        allowDigits: digits === null ? null : digits === '1',
        codePage: readInt(KEYS.codePage),
      };
    },
    saveOptions(maxChars, allowDigits) {
      write(KEYS.maxChars, maxChars);
      write(KEYS.allowDigits, allowDigits ? 1 : 0);
    },
    saveCodePage(codePage) {
      write(KEYS.codePage, codePage);
    },
  };
}
