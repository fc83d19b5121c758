// The built manifests ask for exactly what the extension needs and allow
// nothing more: the permissions activeTab, scripting and storage; no host
// permissions, no content scripts, no pages open to the web; the extension
// pages' strict policy; the same in both trees but Firefox's own settings.
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { CHROMIUM_TREE, FIREFOX_TREE, ROOT } from '../paths.mjs';

const read = (tree) => JSON.parse(readFileSync(join(tree, 'manifest.json'), 'utf8'));
const version = /project\(mirrowin VERSION ([0-9.]+)/.exec(readFileSync(join(ROOT, 'CMakeLists.txt'), 'utf8'))[1];
const POLICY = "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'";
const KEYS = ['manifest_version', 'name', 'version', 'description', 'permissions', 'icons', 'action', 'options_ui', 'commands', 'content_security_policy'];

const files = (dir) =>
  readdirSync(dir).flatMap((name) => (statSync(join(dir, name)).isDirectory() ? files(join(dir, name)) : [join(dir, name)]));

for (const [browser, tree] of [['chromium', CHROMIUM_TREE], ['firefox', FIREFOX_TREE]]) {
  describe(`the ${browser} manifest`, () => {
    const manifest = read(tree);

    test('asks for activeTab, scripting and storage, and nothing else', () => {
      assert.deepEqual([...manifest.permissions].sort(), ['activeTab', 'scripting', 'storage']);
      const expected = browser === 'firefox' ? [...KEYS, 'browser_specific_settings'] : KEYS;
      assert.deepEqual(Object.keys(manifest).sort(), [...expected].sort());
      for (const key of ['host_permissions', 'optional_permissions', 'optional_host_permissions', 'content_scripts',
        'web_accessible_resources', 'externally_connectable', 'background', 'sandbox'])
        assert.equal(manifest[key], undefined, key);
    });

    test("holds the extension pages to the strict policy", () => {
      assert.deepEqual(manifest.content_security_policy, { extension_pages: POLICY });
      const directives = Object.fromEntries(POLICY.split('; ').map((d) => [d.split(' ')[0], d.split(' ').slice(1)]));
      assert.deepEqual(directives, { 'default-src': ["'none'"], 'script-src': ["'self'", "'wasm-unsafe-eval'"], 'style-src': ["'self'"] });
    });

    test("is Manifest V3 of CMake's version, with the popup, the options page and a shortcut", () => {
      assert.equal(manifest.manifest_version, 3);
      assert.equal(manifest.version, version);
      // The action's page opens the popup in a window of its own.
      assert.equal(manifest.action.default_popup, 'action.html');
      assert.equal(manifest.options_ui.page, 'options.html');
      assert.deepEqual(manifest.commands._execute_action.suggested_key, { default: 'Alt+Shift+M' });
    });

    test('its icons are PNG images of the sizes it gives them', () => {
      const named = { ...manifest.icons, ...manifest.action.default_icon };
      assert.ok(Object.keys(named).length > 0);
      for (const [size, file] of Object.entries(named)) {
        const png = readFileSync(join(tree, file));
        assert.equal(png.subarray(1, 4).toString(), 'PNG', file);
        assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [Number(size), Number(size)], file);
      }
    });

    test('pages load only the tree\'s own files: no remote code, no inline script or style', () => {
      for (const file of files(tree).filter((f) => f.endsWith('.html'))) {
        const html = readFileSync(file, 'utf8');
        const name = relative(tree, file);
        assert.doesNotMatch(html, /<script(?![^>]*\bsrc="[a-z_]+\.mjs")[^>]*>/, `${name}: an inline script`);
        assert.doesNotMatch(html, /<style|\sstyle=|\son[a-z]+=/i, `${name}: inline style or handler`);
        assert.doesNotMatch(html, /(src|href)="(https?:)?\/\//, `${name}: a remote address`);
      }
      for (const file of files(tree).filter((f) => f.endsWith('.mjs'))) {
        const code = readFileSync(file, 'utf8');
        assert.doesNotMatch(code, /\beval\(|new Function\(|import\(['"`]https?:|fetch\(/, relative(tree, file));
      }
    });
  });
}

test('Firefox has its id, its data collection (none) and the version that knows it', () => {
  assert.deepEqual(read(FIREFOX_TREE).browser_specific_settings, {
    gecko: { id: 'mirrowin@mirrowin.example.com', strict_min_version: '142.0', data_collection_permissions: { required: ['none'] } },
  });
  const { browser_specific_settings: _, ...firefox } = read(FIREFOX_TREE);
  assert.deepEqual(firefox, read(CHROMIUM_TREE));
});
