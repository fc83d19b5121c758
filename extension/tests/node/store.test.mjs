// The store listing (extension/store): every language's texts complete and
// within the stores' limits, the name and summary the package's own in that
// language, a reason for each permission the manifest asks for and none
// more, the screenshots of the stores' size and kind, and the listing
// refused when the Firefox manifest would make its privacy statement false.
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { CHROMIUM_TREE, FIREFOX_TREE, TREES } from '../paths.mjs';
import { PERMISSIONS, SHORTCUT } from '../../src/manifest.mjs';
import {
  DEFAULT_LANGUAGE, ListingError, SCREENSHOT, SHOTS, STORE_DIR, TEXTS, TEXTS_FILE,
  declaredDataCollection, listingFiles, listingLanguages, listingScreenshots, manifestText, readListing, screenshotFault, shotFile,
} from '../../store/store.mjs';

const scratch = mkdtempSync(join(tmpdir(), 'mirrowin-store-test-'));
after(() => rmSync(scratch, { recursive: true, force: true }));
let made = 0;
const folder = () => {
  const dir = join(scratch, String(made++));
  mkdirSync(dir, { recursive: true });
  return dir;
};
const write = (path, content) => {
  mkdirSync(join(path, '..'), { recursive: true });
  writeFileSync(path, typeof content === 'string' ? content : JSON.stringify(content, null, 2));
};
const english = () => JSON.parse(readFileSync(join(STORE_DIR, DEFAULT_LANGUAGE, TEXTS_FILE), 'utf8'));
const builtManifest = (tree) => JSON.parse(readFileSync(join(tree, 'manifest.json'), 'utf8'));

// A store folder holding `listings` ({ language: messages }).
function storeWith(listings) {
  const dir = folder();
  for (const [language, messages] of Object.entries(listings)) write(join(dir, language, TEXTS_FILE), messages);
  return dir;
}

// A built tree whose manifest's name and description come from catalogues.
function treeWithCatalogues(catalogues, { defaultLocale = 'en' } = {}) {
  const tree = folder();
  write(join(tree, 'manifest.json'), { ...builtManifest(CHROMIUM_TREE), name: '__MSG_extName__', description: '__MSG_extDescription__', default_locale: defaultLocale });
  for (const [language, messages] of Object.entries(catalogues)) write(join(tree, '_locales', language, 'messages.json'), messages);
  return tree;
}

describe('every language of the listing', () => {
  for (const language of listingLanguages()) {
    test(`${language}: every text is there and within every store's limit`, () => {
      const texts = readListing(language, CHROMIUM_TREE);
      for (const { key, limits } of TEXTS) {
        assert.ok(texts[key].trim().length > 0, key);
        for (const limit of Object.values(limits)) assert.ok(texts[key].length <= limit, `${key}: ${texts[key].length} > ${limit}`);
      }
      assert.equal(texts.name, manifestText(CHROMIUM_TREE, 'name', language));
      assert.equal(texts.summary, manifestText(CHROMIUM_TREE, 'description', language));
    });
  }

  test('the default language is first, and its name and summary are the manifest\'s own', () => {
    assert.equal(listingLanguages()[0], DEFAULT_LANGUAGE);
    const texts = readListing(DEFAULT_LANGUAGE, CHROMIUM_TREE);
    assert.equal(texts.name, builtManifest(CHROMIUM_TREE).name);
    assert.equal(texts.summary, builtManifest(CHROMIUM_TREE).description);
  });

  test('a reason for each permission the manifest asks for, and for no other', () => {
    for (const language of listingLanguages()) {
      const raw = JSON.parse(readFileSync(join(STORE_DIR, language, TEXTS_FILE), 'utf8'));
      const reasons = Object.keys(raw).filter((key) => key.startsWith('permission_')).map((key) => key.slice('permission_'.length));
      assert.deepEqual(reasons.sort(), [...PERMISSIONS].sort(), language);
      assert.deepEqual([...builtManifest(CHROMIUM_TREE).permissions].sort(), [...PERMISSIONS].sort());
    }
  });

  test('a placeholder takes the fact the extension declares: the shortcut', () => {
    const { description } = readListing(DEFAULT_LANGUAGE, CHROMIUM_TREE);
    assert.ok(description.includes(SHORTCUT));
    assert.doesNotMatch(description, /\$/);
  });
});

describe('a listing that is not complete or too long is refused, naming why', () => {
  const long = (n) => 'x'.repeat(n);
  const cases = [
    ['a text missing', (m) => delete m.description_limits, /no text "description_limits"/],
    ['a permission without its reason', (m) => delete m.permission_storage, /no text "permission_storage"/],
    ['a reason for a permission not asked for', (m) => (m.permission_tabs = { message: 'To list the tabs.' }), /an unknown text "permission_tabs"/],
    ['an empty message', (m) => (m.single_purpose.message = '  '), /"single_purpose" has no message/],
    ['a message that is not a text', (m) => (m.privacy = { message: 7 }), /"privacy" has no message/],
    ['a single purpose over the Chrome Web Store\'s 1,000', (m) => (m.single_purpose.message = long(1001)), /"single_purpose" is 1001 characters \(Chrome Web Store: at most 1000\)/],
    ['a caption over addons.mozilla.org\'s 280', (m) => (m['screenshot_sign-in'].message = long(281)), /"screenshot_sign-in" is 281 characters \(addons.mozilla.org: at most 280\)/],
    ['a description over 16,000 in all its sections', (m) => (m.description_more.message = long(16_000)), /"description" is \d+ characters \(Chrome Web Store: at most 16000\)/],
    ['a placeholder not defined', (m) => (m.description_intro.message += ' $VERSION$'), /"description_intro": the placeholder \$VERSION\$ is not defined/],
    ['a placeholder with no value', (m) => (m.description_intro = { message: 'Press $KEY$.', placeholders: { key: { content: '$1' } } }), /"description_intro": no value for \$1/],
  ];
  for (const [what, change, why] of cases)
    test(what, () => {
      const messages = english();
      change(messages);
      assert.throws(() => readListing('en', CHROMIUM_TREE, storeWith({ en: messages })), (error) => error instanceof ListingError && why.test(error.message));
    });

  test('a file that is not JSON, or not an object of messages', () => {
    for (const [content, why] of [['{"name": ', /not a readable JSON file/], ['[]', /not an object of messages/]]) {
      const dir = folder();
      write(join(dir, 'en', TEXTS_FILE), content);
      assert.throws(() => readListing('en', CHROMIUM_TREE, dir), why);
    }
  });

  test('every fault at once', () => {
    const messages = english();
    delete messages.privacy;
    messages.single_purpose.message = long(1001);
    assert.throws(() => readListing('en', CHROMIUM_TREE, storeWith({ en: messages })), (error) =>
      /no text "privacy"/.test(error.message) && /"single_purpose" is 1001/.test(error.message));
  });

  test('no listing of the default language', () => {
    assert.throws(() => listingLanguages(storeWith({ de: english() })), /no en\/listing.json/);
  });
});

describe('a language\'s name and summary are the package\'s catalogue of that language', () => {
  const catalogue = (name, description) => ({ extName: { message: name }, extDescription: { message: description } });

  test('read from _locales by the manifest\'s __MSG_ names, whatever their case', () => {
    const tree = treeWithCatalogues({ en: catalogue('Mirrowin', 'English.'), de: { EXTNAME: { message: 'Mirrowin' }, extdescription: { message: 'Deutsch.' } } });
    assert.equal(manifestText(tree, 'description', 'de'), 'Deutsch.');
    assert.equal(manifestText(tree, 'description', 'en'), 'English.');
    assert.equal(manifestText(tree, 'name', 'de'), 'Mirrowin');
    assert.equal(manifestText(tree, 'description', 'fr'), null);
  });

  test('a plain manifest text is the default language\'s only', () => {
    assert.equal(manifestText(CHROMIUM_TREE, 'name', DEFAULT_LANGUAGE), builtManifest(CHROMIUM_TREE).name);
    assert.equal(manifestText(CHROMIUM_TREE, 'name', 'de'), null);
  });

  test('a listing in a language the package has no catalogue of, or a summary too long there, is refused', () => {
    const dir = storeWith({ en: english(), de: english() });
    assert.throws(() => readListing('de', CHROMIUM_TREE, dir), /de: the package has no "name" in this language/);
    const tree = treeWithCatalogues({ en: catalogue('Mirrowin', 'English.'), de: catalogue('Mirrowin', 'x'.repeat(133)) });
    assert.equal(readListing('en', tree, dir).summary, 'English.');
    assert.throws(() => readListing('de', tree, dir), /de: "summary" is 133 characters \(Chrome Web Store: at most 132\)/);
  });
});

describe('the screenshots', () => {
  // A PNG's signature and header: `width` x `height`, 8 bits, colour type `type`.
  const pngHeader = (width, height, type = 2) => {
    const png = Buffer.alloc(45);
    Buffer.from('89504e470d0a1a0a0000000d49484452', 'hex').copy(png);
    png.writeUInt32BE(width, 16);
    png.writeUInt32BE(height, 20);
    png[24] = 8;
    png[25] = type;
    return png;
  };

  test('every language that has them has each one, 1280 x 800 RGB without alpha, under 4 MiB', () => {
    for (const language of listingLanguages()) {
      const shots = listingScreenshots(language);
      if (language === DEFAULT_LANGUAGE) assert.deepEqual([...shots.keys()], SHOTS);
      for (const [shot, path] of shots) assert.equal(screenshotFault(readFileSync(path)), null, `${language}: ${shot}`);
    }
  });

  test('a picture of another size or kind is named as such', () => {
    assert.equal(screenshotFault(pngHeader(SCREENSHOT.width, SCREENSHOT.height)), null);
    assert.equal(screenshotFault(pngHeader(640, 400)), '640 x 400, not 1280 x 800');
    assert.equal(screenshotFault(pngHeader(SCREENSHOT.width, SCREENSHOT.height, 6)), 'not 8-bit RGB without alpha');
    assert.equal(screenshotFault(Buffer.from('GIF89a')), 'not a PNG image');
  });

  test('a language with some screenshots but not all, or an extra one, is refused; one with none shows the default\'s', () => {
    const dir = storeWith({ en: english(), de: english() });
    assert.throws(() => listingScreenshots('en', dir), /no 1-sign-in.png/);
    write(join(dir, 'de', 'screenshots', shotFile(SHOTS[0])), pngHeader(1280, 800));
    write(join(dir, 'de', 'screenshots', 'extra.png'), pngHeader(1280, 800));
    assert.throws(() => listingScreenshots('de', dir), (error) => new RegExp(`no ${shotFile(SHOTS[1])}`).test(error.message) && /extra.png is no screenshot/.test(error.message));
    assert.equal(listingScreenshots('fr', storeWith({ en: english(), fr: english() })).size, 0);
  });
});

describe('what the listing relies on in the Firefox manifest: it collects no data', () => {
  test('the built manifest declares none', () => {
    assert.deepEqual(declaredDataCollection(FIREFOX_TREE), { required: ['none'] });
  });

  for (const declared of [{ required: ['websiteContent'] }, { required: ['none'], optional: ['technicalAndInteraction'] }, undefined]) {
    test(`a manifest declaring ${JSON.stringify(declared)} makes the listing refuse`, () => {
      const tree = folder();
      const manifest = builtManifest(FIREFOX_TREE);
      manifest.browser_specific_settings.gecko.data_collection_permissions = declared;
      write(join(tree, 'manifest.json'), manifest);
      assert.throws(() => declaredDataCollection(tree), /the privacy statement says Mirrowin collects none/);
    });
  }
});

test('the zip\'s files: each language\'s texts and screenshots, the icon, and a README that says where each goes', () => {
  const { version } = builtManifest(CHROMIUM_TREE);
  const packages = { chromium: join(TREES, `mirrowin-${version}-chromium.zip`), firefox: join(TREES, `mirrowin-${version}-firefox.xpi`) };
  const files = listingFiles({ chromiumTree: CHROMIUM_TREE, firefoxTree: FIREFOX_TREE, packages, commit: '0'.repeat(40), epoch: 0 });
  const readme = files.get('README.txt');
  assert.doesNotMatch(readme, /@[A-Z_]+@/);
  for (const name of files.keys()) {
    const [language, ...rest] = name.split('/');
    if (rest.length === 0) continue;
    assert.ok(listingLanguages().includes(language), name);
    assert.ok(readme.includes(rest[0] === 'screenshots' ? 'screenshots/' : rest.join('/')), `the README does not name ${name}`);
  }
  for (const text of TEXTS.filter((t) => t.file)) assert.ok(files.has(`${DEFAULT_LANGUAGE}/${text.file}`), text.file);
  for (const shot of SHOTS) assert.ok(files.get(`${DEFAULT_LANGUAGE}/screenshot-captions.txt`).includes(`${shotFile(shot)}\n`), shot);
  const icon = files.get('icon-128.png');
  assert.deepEqual([icon.readUInt32BE(16), icon.readUInt32BE(20)], [128, 128]);
  assert.match(files.get('reviewer-notes.txt'), new RegExp(`^Mirrowin ${version.replace('.', '\\.')}, built from commit 0{40}`));
});
