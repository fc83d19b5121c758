// What the page and the extension's popup share to start: the engine from
// its base64 text, and each code page's table read once.
import { base64Bytes } from './page_tables.mjs';
import { loadEngine } from './engine.mjs';

// The engine, or null where the browser runs no WebAssembly (some
// locked-down modes switch it off).
export function startEngine(base64) {
  try {
    return loadEngine(base64Bytes(base64));
  } catch {
    return null;
  }
}

// (code page) => a promise of its table's bytes, which `read` gives the
// first time that code page is asked for.
export function tableCache(read) {
  const tables = new Map();
  return (codePage) => {
    if (!tables.has(codePage)) tables.set(codePage, read(codePage));
    return tables.get(codePage);
  };
}
