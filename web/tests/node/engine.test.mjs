// The WebAssembly engine with the page's own code-page tables, in plain Node:
// every frozen vector, the case table of every code page against the CLI's,
// and the integer rule through the module.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine } from '../../page/engine.mjs';
import { parseCodePageTable } from '../../page/page_tables.mjs';
import { FROZEN_VECTORS, NATIVE, TABLES, WASM } from '../paths.mjs';
import { readVectorFile } from '../vector_file.mjs';

const codePages = readFileSync(join(TABLES, 'code-pages.txt'), 'utf8').split('\n').filter(Boolean).map(Number);
const table = (cp) => parseCodePageTable(readFileSync(join(TABLES, `cp${cp}.bin`)));

let engine;
before(async () => {
  engine = await loadEngine(readFileSync(WASM));
});

describe('the engine as WebAssembly', () => {
  test('gives every frozen password', () => {
    const vectors = readVectorFile(FROZEN_VECTORS);
    const lines = readFileSync(FROZEN_VECTORS, 'latin1').split('\n').filter((l) => l !== '' && !l.startsWith('#'));
    assert.equal(vectors.length, lines.length);
    const tables = new Map();
    for (const v of vectors) {
      if (!tables.has(v.codePage)) tables.set(v.codePage, table(v.codePage));
      engine.useCaseTable(tables.get(v.codePage));
      const password = engine.derive(v.otherInfo, v.keyPhrase, v.login, v.maxChars, v.allowDigits);
      assert.equal(password, v.password, `vector file line ${v.line} (${v.note})`);
    }
  });

  test("upper-cases by each code page's table exactly as mirrowin-cli does", () => {
    assert.equal(codePages.length, 15);
    for (const cp of codePages) {
      const expected = execFileSync(join(NATIVE, 'codepages', 'mirrowin-casetable-dump'), [String(cp)], {
        encoding: 'utf8',
        timeout: 30_000,
      });
      engine.useCaseTable(table(cp));
      assert.equal(`codepage ${cp}\n${engine.describeCaseTable()}`, expected, `code page ${cp}`);
    }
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
