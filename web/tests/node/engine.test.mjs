// The WebAssembly engine with the page's own code-page tables, in plain Node:
// every frozen vector, text conversion through the module, and the integer
// rule. (That the tables hold the CLI's characters and case tables is proven
// natively, tests/native.)
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine } from '../../page/engine.mjs';
import { FROZEN_VECTORS, TABLES, WASM } from '../paths.mjs';
import { readVectorFile } from '../vector_file.mjs';

const codePages = readFileSync(join(TABLES, 'code-pages.txt'), 'utf8').split('\n').filter(Boolean).map(Number);
const tables = new Map(codePages.map((cp) => [cp, readFileSync(join(TABLES, `cp${cp}.bin`))]));

let engine;
before(() => {
  engine = loadEngine(readFileSync(WASM));
});

describe('the engine as WebAssembly', () => {
  test('imports nothing', () => {
    assert.deepEqual(WebAssembly.Module.imports(new WebAssembly.Module(readFileSync(WASM))), []);
  });

  test('gives every frozen password', () => {
    const vectors = readVectorFile(FROZEN_VECTORS);
    const lines = readFileSync(FROZEN_VECTORS, 'latin1').split('\n').filter((l) => l !== '' && !l.startsWith('#'));
    assert.equal(vectors.length, lines.length);
    for (const v of vectors) {
      engine.useCodePage(tables.get(v.codePage));
      const password = engine.deriveBytes(v.otherInfo, v.keyPhrase, v.login, v.maxChars, v.allowDigits);
      assert.equal(password, v.password, `vector file line ${v.line} (${v.note})`);
    }
  });

  test('converts texts to the code page, or says which it refuses and why', () => {
    const cases = [
      [1252, ['exāmple', 'café', 'Жанна'], [0x63, 0x61, 0x66, 0xe9], ['not-held', undefined, 'not-held'], [0x101, undefined, 0x416]],
      [1251, ['', 'пароль', 'x\u0000'], [0xef, 0xe0, 0xf0, 0xee, 0xeb, 0xfc], [undefined, undefined, 'zero'], [undefined, undefined, undefined]],
      [932, ['\ud83d', 'パス', '😀'], [0x83, 0x70, 0x83, 0x58], ['invalid', undefined, 'not-held'], [undefined, undefined, 0x1f600]],
      // As the Vietnamese keyboard types it: the letter, then the mark.
      [1258, ['', 'a\u0323', ''], [0x61, 0xf2], [undefined, undefined, undefined]],
    ];
    for (const [cp, [otherInfo, keyPhrase, login], keyBytes, refused, characters] of cases) {
      engine.useCodePage(tables.get(cp));
      const result = engine.derive(otherInfo, keyPhrase, login, 16, 1);
      if (refused.some((r) => r !== undefined)) {
        assert.deepEqual(result, { refused, characters }, `code page ${cp}`);
      } else {
        const expected = engine.deriveBytes(new Uint8Array(), Uint8Array.from(keyBytes), new Uint8Array(), 16, 1);
        assert.deepEqual(result, { password: expected }, `code page ${cp}`);
      }
      // The key phrase alone, converted, gives the password of its bytes.
      const alone = engine.derive('', keyPhrase, '', 9, 0);
      assert.deepEqual(alone, { password: engine.deriveBytes(new Uint8Array(), Uint8Array.from(keyBytes), new Uint8Array(), 9, 0) });
    }
    assert.throws(() => engine.useCodePage(Uint8Array.from([1, 2, 3])), /not a code page table/);
  });

  test('names a character the code page holds only decomposed, and the characters that stand for it', () => {
    engine.useCodePage(tables.get(1258));
    assert.deepEqual(engine.derive('\u1ea1', 'xin chào', 'Vi\u1ec7t\u0000', 16, 1), {
      refused: ['decomposed', undefined, 'decomposed'],
      characters: [0x1ea1, undefined, 0x1ec7],
      decomposed: [{ character: 0x1ea1, form: [0x61, 0x323] }, undefined, { character: 0x1ec7, form: [0xea, 0x323] }],
    });
    // The first fault decides, as in mirrowin-cli.
    assert.deepEqual(engine.derive('\u0000\u1ea1', 'Жанна \u1ea1', '', 16, 1), {
      refused: ['zero', 'not-held', undefined],
      characters: [undefined, 0x416, undefined],
    });
    engine.useCodePage(tables.get(1255));
    assert.deepEqual(engine.derive('', '\ufb2c', '', 16, 1), {
      refused: [undefined, 'decomposed', undefined],
      characters: [undefined, 0xfb2c, undefined],
      decomposed: [undefined, { character: 0xfb2c, form: [0x5e9, 0x5bc, 0x5c1] }, undefined],
    });
  });

  test('tells which code pages hold a character, as mirrowin-cli does', () => {
    // The same cases as the CLI's messages (codepages/tests).
    const cases = [
      [0x200b, []],
      [0x43a, [932, 936, 949, 1251, 1361]],
      [0xe9, [936, 1250, 1252, 1254, 1256, 1257, 1258]],
      [0xe01, [874]],
      [0x41, codePages],
      [0x1ea1, []], // 1258 holds it only as a letter and a mark
      [0x1f600, []],
    ];
    for (const [character, holders] of cases)
      assert.deepEqual(engine.codePagesHolding(character), holders, `U+${character.toString(16)}`);
  });

  test('takes Max Chars texts by the dialog rule', () => {
    const cases = [
      ['8', 8], [' 12 ', 12], ['\t+7\t', 7], ['-1', -1], ['08', 8], ['2147483647', 2147483647],
      ['-2147483648', -2147483648], [' '.repeat(29) + '16', 16],
      ['', null], [' ', null], ['abc', null], ['1 2', null], ['12a', null], ['+', null], ['--1', null],
      ['2147483648', null], ['-2147483649', null], [' '.repeat(30) + '16', null], ['１２', null], ['٣', null],
      ['1e3', null], ['0x10', null], ['3.0', null],
    ];
    for (const [text, value] of cases) assert.equal(engine.parseInt(text), value, JSON.stringify(text));
  });
});
