// The site's names through the WebAssembly engine, in plain Node: pasted
// addresses against the URL Standard's parser (Node's URL); the
// international names' mapping the same as the pinned package's; look-alike
// names and twins; the known sites' table against every entry of the data
// files, read here by JSON.parse.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine } from '../../page/engine.mjs';
import { KNOWN_SITES, KNOWN_SITES_DATA, ROOT, SITE_TABLE, WASM } from '../paths.mjs';
import { pastedAddresses } from '../pasted_addresses.mjs';

const table = readFileSync(SITE_TABLE);
const known = readFileSync(KNOWN_SITES);
const data = (name) => JSON.parse(readFileSync(join(KNOWN_SITES_DATA, name), 'utf8'));

let engine;
before(() => {
  engine = loadEngine(readFileSync(WASM));
});

describe('pasted addresses', () => {
  test('give the site text of the host the URL Standard parses, for every address it takes', () => {
    let taken = 0;
    for (const address of pastedAddresses(20260103, 600)) {
      let url;
      try {
        url = new URL(address);
      } catch {
        continue;
      }
      taken++;
      // The browser's own host, Punycode and all, is what the extension is given.
      const fromBrowser = engine.siteText(url.href, table);
      assert.deepEqual(engine.siteText(address, table), fromBrowser, `${JSON.stringify(address)}: ${url.href}`);
      assert.ok(fromBrowser.text, `${url.href}: ${JSON.stringify(fromBrowser)}`);
    }
    assert.ok(taken > 400, `only ${taken} addresses taken`);
  });

  test('the pinned mapping is the file of the package the lockfile pins', () => {
    const require = createRequire(join(ROOT, 'web', 'package.json'));
    const packaged = readFileSync(join(require.resolve('tr46/package.json'), '..', 'lib', 'mappingTable.json'));
    assert.ok(readFileSync(join(ROOT, 'site', 'idna-mapping', 'mappingTable.json')).equals(packaged));
  });
});

describe('look-alike names and twins', () => {
  test('a name of letters that look Latin, in both forms', () => {
    assert.deepEqual(engine.lookAlike('аррӏе.com', table), {
      kind: 'looks-latin',
      addressBarForm: 'xn--80ak6aa92e.com',
      looksLike: 'apple.com',
      warning: 'аррӏе.com is written in Cyrillic letters that look like Latin ones: it is not apple.com. The address bar shows it as xn--80ak6aa92e.com.',
    });
    assert.equal(engine.lookAlike('pаypal.com', table).kind, 'mixed-alphabets');
    for (const site of ['пример.рф', 'example.com', '例え.テスト']) assert.equal(engine.lookAlike(site, table), null, site);
    // The address bar's form is the browser's own.
    assert.equal(engine.lookAlike('gοogle.com', table).addressBarForm, new URL('https://gοogle.com/').hostname);
  });

  test('a twin among the remembered sites and the well-known ones', () => {
    assert.deepEqual(engine.twinOf('barclaysco.uk', [], table, known), {
      twin: 'barclays.co.uk',
      warning: 'barclaysco.uk gets the same password as barclays.co.uk: the two share one password, as the password leaves out full stops.',
    });
    assert.equal(engine.twinOf('googlec.om', [], table, known).twin, 'google.com');
    assert.equal(engine.twinOf('ban.kexample', ['bank.example', 'other.example'], table, known).twin, 'bank.example');
    for (const site of ['google.com', 'barclays.co.uk', 'example.com']) assert.equal(engine.twinOf(site, [], table, known), null, site);
  });
});

describe('the known sites in the WebAssembly engine', () => {
  test('hold every entry of the data files', () => {
    const domains = new Set();
    for (const [domain, entry] of Object.entries(data('password-rules.json'))) {
      domains.add(domain);
      assert.deepEqual(engine.knownRules(domain, domain, table, known), { domain, rules: entry['password-rules'] });
      const onSubdomain = engine.knownRules(`www.${domain}`, domain, table, known);
      if (entry['exact-domain-match-only']) assert.notEqual(onSubdomain?.domain, domain);
      else assert.deepEqual(onSubdomain, { domain, rules: entry['password-rules'] });
    }
    for (const [domain, address] of Object.entries(data('change-password-URLs.json'))) {
      domains.add(domain);
      assert.equal(engine.changePasswordAddress(domain, table, known), address);
    }
    for (const group of data('shared-credentials.json')) {
      const members = [...(group.shared ?? []), ...(group.from ?? []), ...(group.to ?? [])];
      for (const member of members) {
        domains.add(member);
        const sharing = engine.sharingAccounts(member, table, known);
        for (const other of members) if (other !== member) assert.ok(sharing.includes(other), `${member} with ${other}`);
      }
    }
    assert.deepEqual(engine.knownDomains(table, known), [...domains].sort());
  });

  test('look a site up by the host of its address, then by its site text', () => {
    const host = engine.siteHost('https://Mail.163.com:443/login', table);
    assert.equal(host, 'mail.163.com');
    assert.equal(engine.knownRules(host, '163.com', table, known).domain, '163.com');
    assert.equal(engine.knownRules('', 'unknown.example', table, known), null);
    assert.deepEqual(engine.sharingAccounts('unknown.example', table, known), []);
    assert.equal(engine.changePasswordAddress('unknown.example', table, known), null);
  });

  test('refuse a damaged table', () => {
    assert.throws(() => engine.knownDomains(table, known.subarray(0, known.length - 1)), /not a known sites table/);
    assert.ok(engine.knownDomains(table, known).length > 1000);
  });
});
