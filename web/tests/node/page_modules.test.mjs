// The page's pure pieces: the first code page from the browser's language,
// text conversion by the CLI's rule with the page's tables, and what the
// settings store does with storage that works, is blocked or is full.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { CODE_PAGE_NAMES, defaultCodePage } from '../../page/code_pages.mjs';
import { encodeText, parseCodePageTable } from '../../page/page_tables.mjs';
import { STORAGE_KEYS, settingsStore } from '../../page/settings.mjs';
import { TABLES } from '../paths.mjs';

const table = (cp) => parseCodePageTable(readFileSync(join(TABLES, `cp${cp}.bin`)));

describe('first code page', () => {
  test("is Windows' ANSI code page of the preferred language", () => {
    const cases = [
      [['ja-JP', 'en'], 932], [['ja'], 932], [['ru-RU'], 1251], [['uk'], 1251], [['bg-BG'], 1251],
      [['be'], 1251], [['kk-KZ'], 1251], [['sr-Cyrl-RS'], 1251], [['az-Cyrl'], 1251], [['sr'], 1250],
      [['sr-Latn-RS'], 1250], [['pl-PL'], 1250], [['cs'], 1250], [['hu'], 1250], [['hr-HR'], 1250],
      [['ro'], 1250], [['sk'], 1250], [['sl'], 1250], [['el-GR'], 1253], [['tr-TR'], 1254], [['az'], 1254],
      [['he-IL'], 1255], [['iw'], 1255], [['ar-EG'], 1256], [['fa-IR'], 1256], [['ur'], 1256],
      [['et'], 1257], [['lv-LV'], 1257], [['lt'], 1257], [['vi-VN'], 1258], [['th-TH'], 874],
      [['ko-KR'], 949], [['zh-CN'], 936], [['zh'], 936], [['zh-Hans-HK'], 936], [['zh-TW'], 950],
      [['zh-HK'], 950], [['zh-Hant'], 950], [['zh_MO'], 950], [['en-US', 'ja'], 1252], [['de-DE'], 1252],
      [['fr'], 1252], [['pt-BR'], 1252], [['hi-IN'], 1252], [['JA-jp'], 932], [[], 1252], [undefined, 1252],
      [[''], 1252],
    ];
    for (const [languages, codePage] of cases) assert.equal(defaultCodePage(languages), codePage, String(languages));
  });

  test('is always one the page offers', () => {
    for (const tag of ['ja', 'ko', 'th', 'vi', 'el', 'he', 'ar', 'et', 'tr', 'pl', 'ru', 'zh-TW', 'zh', 'en'])
      assert.ok(CODE_PAGE_NAMES.has(defaultCodePage([tag])), tag);
  });
});

describe('text conversion', () => {
  const bytes = (text, cp) => encodeText(text, table(cp));

  test("gives the code page's bytes for characters it holds", () => {
    const cases = [
      ['café', 1252, [0x63, 0x61, 0x66, 0xe9]],
      ['€', 1252, [0x80]],
      ['Ÿ', 1252, [0x9f]],
      ['пароль', 1251, [0xef, 0xe0, 0xf0, 0xee, 0xeb, 0xfc]],
      ['パスワード', 932, [0x83, 0x70, 0x83, 0x58, 0x83, 0x8f, 0x81, 0x5b, 0x83, 0x68]],
      ['ｶ', 932, [0xb6]],
      ['髙', 932, [0xfb, 0xfc]],
      ['\\', 932, [0x5c]],
      // held as a letter and a combining mark
      ['ạ', 1258, [0x61, 0xf2]],
      ['한', 949, [0xc7, 0xd1]],
      ['한', 1361, [0xd0, 0x65]],
      ['\t', 874, [0x09]],
    ];
    for (const [text, cp, expected] of cases) assert.deepEqual(bytes(text, cp), { bytes: Uint8Array.from(expected) }, `${text} in ${cp}`);
  });

  test('refuses what the code page does not hold exactly, and what is no text', () => {
    const cases = [
      ['Ж', 1252, 'not-held'],
      ['é', 1251, 'not-held'],
      ['😀', 932, 'not-held'],
      // a best fit one way only: the code page writes it as "a"
      ['ā', 1252, 'not-held'],
      ['\\', 1361, 'not-held'],
      ['ok\u0000', 1252, 'zero'],
      ['\ud800x', 1252, 'invalid'],
      ['x\udfff', 932, 'invalid'],
      // a lone surrogate decides before a character the code page lacks
      ['Ж\ud800', 1252, 'invalid'],
      ['Ж\u0000', 1252, 'not-held'],
    ];
    for (const [text, cp, error] of cases) assert.deepEqual(bytes(text, cp), { error }, `${JSON.stringify(text)} in ${cp}`);
  });

  test('every table maps distinct characters to distinct bytes', () => {
    for (const cp of CODE_PAGE_NAMES.keys()) {
      const { encode } = table(cp);
      assert.equal(new Set(encode.values()).size, encode.size, `code page ${cp}`);
      assert.ok(encode.size >= 127, `code page ${cp} holds only ${encode.size} characters`);
    }
  });
});

describe('settings store', () => {
  class MemoryStorage {
    items = new Map();
    getItem(key) {
      return this.items.has(key) ? this.items.get(key) : null;
    }
    setItem(key, value) {
      this.items.set(key, String(value));
    }
  }

  test('keeps Max Chars, Allow Digits and the code page, under its own three keys', () => {
    const storage = new MemoryStorage();
    const store = settingsStore(() => storage);
    assert.deepEqual(store.load(), { maxChars: null, allowDigits: null, codePage: null });
    store.saveOptions(-2147483648, true);
    store.saveCodePage(932);
    assert.deepEqual([...storage.items.keys()].sort(), [...STORAGE_KEYS].sort());
    assert.deepEqual(settingsStore(() => storage).load(), { maxChars: -2147483648, allowDigits: true, codePage: 932 });
    store.saveOptions(12, false);
    assert.deepEqual(settingsStore(() => storage).load(), { maxChars: 12, allowDigits: false, codePage: 932 });
  });

  test('reads values it did not write as nothing stored', () => {
    for (const value of ['', 'abc', '12abc', ' 8', '2147483648', '1e1', '99999999999'])
      for (const key of ['mirrowin.maxChars', 'mirrowin.codePage']) {
        const storage = new MemoryStorage();
        storage.setItem(key, value);
        const loaded = settingsStore(() => storage).load();
        assert.equal(loaded[key === 'mirrowin.maxChars' ? 'maxChars' : 'codePage'], null, `${key}=${value}`);
      }
  });

  test('works on, remembering nothing, when storage is blocked or full', () => {
    const blocked = settingsStore(() => {
      throw new DOMException('denied', 'SecurityError');
    });
    const full = settingsStore(() => ({
      getItem: () => null,
      setItem: () => {
        throw new DOMException('full', 'QuotaExceededError');
      },
    }));
    for (const store of [blocked, full]) {
      store.saveOptions(12, true);
      store.saveCodePage(1251);
      assert.deepEqual(store.load(), { maxChars: null, allowDigits: null, codePage: null });
    }
  });
});
