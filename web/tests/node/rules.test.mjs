// A site's rules through the WebAssembly engine, in plain Node: every frozen
// site rule and choice; for every known site's rule (knownsites/data), over
// seeded key phrases, a choice that meets it by the reader, or a refusal
// only where no setting could; and the words the page shows.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine } from '../../page/engine.mjs';
import { ROOT, TABLES, WASM } from '../paths.mjs';
import { readChoiceVectorFile, readSiteRuleVectorFile } from '../vector_file.mjs';

const SITE_RULE_VECTORS = join(ROOT, 'testing', 'vectors', 'site-rule-vectors.tsv');
const CHOICE_VECTORS = join(ROOT, 'testing', 'vectors', 'choice-vectors.tsv');
const KNOWN_RULES = join(ROOT, 'knownsites', 'data', 'password-rules.json');
const SYMBOLS = '!@#$%&*?-_+=.^~:;,/|()[]{}<>\'"\\`';

let engine;
before(() => {
  engine = loadEngine(readFileSync(WASM));
  engine.useCodePage(readFileSync(join(TABLES, 'cp1252.bin')));
});

// Key phrases drawn from a seed (xorshift32), the same on every run.
function seededPhrases(seed, count) {
  const words = ['correct', 'horse', 'battery', 'staple', 'Tr0ub4dor', '&', 'mañana', 'zebra', '42', 'crossing'];
  let state = seed;
  const next = () => {
    state ^= state << 13;
    state ^= state >>> 17;
    state ^= state << 5;
    return (state >>> 0) % words.length;
  };
  return Array.from({ length: count }, () => Array.from({ length: 1 + next() % 4 }, () => words[next()]).join(' '));
}

// Every setting the choice may take (the user's own Max Chars and 2 to 16,
// digits, Capital, no symbol or any) whose password meets `rules`.
function settingsMeeting(rules, otherInfo, keyPhrase, maxChars) {
  const met = [];
  for (const m of new Set([maxChars, ...Array.from({ length: 15 }, (_, i) => i + 2)]))
    for (const allowDigits of [0, 1])
      for (const capital of [false, true])
        for (const symbol of ['', ...SYMBOLS]) {
          const r = engine.sitePassword(otherInfo, keyPhrase, '', m, allowDigits, { capital, symbol });
          if (r.password !== undefined && engine.unmetRules(rules, r.password) === '')
            met.push({ maxChars: m, allowDigits, capital, symbol });
        }
  return met;
}

describe('a site\'s rules in the WebAssembly engine', () => {
  test('gives every frozen site rule', () => {
    const vectors = readSiteRuleVectorFile(SITE_RULE_VECTORS);
    assert.ok(vectors.length > 40, `only ${vectors.length} vectors read`);
    for (const v of vectors) {
      const got = engine.sitePassword(v.otherInfo, v.keyPhrase, v.login, v.maxChars, v.allowDigits, v);
      const expected = v.refused === undefined ? { password: v.password } : { siteRulesError: v.refused };
      assert.deepEqual(got, expected, `site rule vectors, line ${v.line} (${v.note})`);
    }
  });

  test('makes every frozen choice', () => {
    const vectors = readChoiceVectorFile(CHOICE_VECTORS);
    assert.ok(vectors.length > 30, `only ${vectors.length} vectors read`);
    for (const v of vectors) {
      const got = engine.chooseSetting(v.rules, v.otherInfo, v.keyPhrase, v.login, v.maxChars, v.allowDigits);
      const where = `choice vectors, line ${v.line} (${v.note})`;
      if (v.refused !== undefined) {
        assert.equal(got.choiceRefused, v.refused, where);
        assert.match(got.message, /^this site /, where);
      } else {
        assert.deepEqual(got, { setting: v.setting, password: v.password }, where);
      }
    }
  });

  test('meets every known site\'s rule over seeded key phrases, or refuses only where no setting could', (t) => {
    const known = Object.entries(JSON.parse(readFileSync(KNOWN_RULES, 'utf8')));
    assert.ok(known.length > 400, `only ${known.length} known sites read`);
    const phrases = seededPhrases(20270103, 4);
    for (const [maxChars, allowDigits] of [[8, 0], [16, 1]]) {
      const counts = { met: 0, refused: {} };
      const metSites = new Set();
      for (const [site, { 'password-rules': rules }] of known)
        for (const keyPhrase of phrases) {
          const where = `${site} (${rules}), key phrase ${JSON.stringify(keyPhrase)}, max chars ${maxChars}`;
          const choice = engine.chooseSetting(rules, site, keyPhrase, '', maxChars, allowDigits, site);
          if (choice.password !== undefined) {
            counts.met++;
            metSites.add(site);
            assert.equal(engine.unmetRules(rules, choice.password), '', where);
            const { maxChars: m, allowDigits: d } = choice.setting;
            assert.deepEqual(engine.sitePassword(site, keyPhrase, '', m, d, choice.setting), { password: choice.password }, where);
            continue;
          }
          assert.ok(choice.choiceRefused, `${where}: ${JSON.stringify(choice)}`);
          assert.ok(choice.message.startsWith(`${site} `), where);
          counts.refused[choice.choiceRefused] = (counts.refused[choice.choiceRefused] ?? 0) + 1;
          assert.deepEqual(settingsMeeting(rules, site, keyPhrase, maxChars), [], `${where}: refused (${choice.choiceRefused})`);
        }
      t.diagnostic(
        `from max chars ${maxChars}, digits ${allowDigits}: ${metSites.size} of ${known.length} sites met for some key phrase; ` +
          `of ${known.length * phrases.length} choices ${counts.met} met, refused ${JSON.stringify(counts.refused)}`,
      );
    }
  });

  test('says what rules ask for, what a password lacks, and what no setting meets', () => {
    assert.equal(engine.describeRules('minlength: 8; maxlength: 16; required: upper; required: [!#]; allowed: lower'),
      '8 to 16 characters, an upper-case letter, one of !# and only letters and the symbols !#');
    assert.equal(engine.describeRules(''), '');
    // Texts read each on its own: the first one's open class does not swallow the second.
    assert.equal(engine.describeRules(['required: [abc', 'minlength: 8']), 'at least 8 characters');
    assert.equal(engine.unmetRules('required: lower; required: upper; required: special', 'sweeawsq'),
      'an upper-case letter and a symbol');
    assert.equal(engine.unmetRules('required: upper; allowed: lower', 'Sweeawsq'), '');
    const refused = engine.chooseSetting('minlength: 20', 'example.com', 'phrase', '', 8, 0, 'example.com');
    assert.deepEqual(refused, {
      choiceRefused: 'too-long',
      message: 'example.com asks for at least 20 characters; a Mirrowin password has at most 16 and a symbol',
    });
  });

  test('refuses texts the code page cannot hold as derive does, and symbols that are none', () => {
    const derived = engine.derive('exāmple', 'phrase', '', 8, 0);
    assert.deepEqual(derived.refused, ['not-held', undefined, undefined]);
    assert.deepEqual(engine.chooseSetting('', 'exāmple', 'phrase', '', 8, 0), derived);
    assert.deepEqual(engine.sitePassword('', 'Жанна', '', 8, 0, { capital: true }), engine.derive('', 'Жанна', '', 8, 0));
    for (const symbol of ['a', ' ', '!!', 'é', '😀'])
      assert.deepEqual(engine.sitePassword('', 'phrase', '', 8, 0, { symbol }), { siteRulesError: 'not-a-symbol' }, symbol);
    assert.deepEqual(engine.sitePassword('', 'phrase', '', 17, 0, { symbol: '!' }), { siteRulesError: 'ends-in-blank' });
  });
});
