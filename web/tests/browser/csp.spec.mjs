// The page is locked down by its own Content-Security-Policy: its one script
// and its one style sheet by hash, WebAssembly allowed, nothing else at all,
// and the browser holds it to that.
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { test, expect } from './fixtures.mjs';
import { PAGE } from '../paths.mjs';

const html = readFileSync(PAGE, 'utf8');

test('the policy names the page\'s own script and style and allows nothing else', async () => {
  const policy = /<meta http-equiv="Content-Security-Policy" content="([^"]+)">/.exec(html)[1];
  const directives = Object.fromEntries(policy.split('; ').map((d) => [d.split(' ')[0], d.split(' ').slice(1)]));
  expect(directives['default-src']).toEqual(["'none'"]);
  expect(directives['script-src']).toEqual([expect.stringMatching(/^'sha256-[A-Za-z0-9+/]{43}='$/), "'wasm-unsafe-eval'"]);
  expect(directives['style-src']).toEqual([expect.stringMatching(/^'sha256-[A-Za-z0-9+/]{43}='$/)]);
  expect(directives['base-uri']).toEqual(["'none'"]);
  expect(directives['form-action']).toEqual(["'none'"]);
  // The icon only, as a data address.
  expect(directives['img-src']).toEqual(['data:']);
  expect(Object.keys(directives).sort()).toEqual(['base-uri', 'default-src', 'form-action', 'img-src', 'script-src', 'style-src']);
  expect(policy).not.toMatch(/'unsafe-inline'|'unsafe-eval'|'unsafe-hashes'|\*|https?:/);
  // One script; the engine and the tables stand in data blocks, which no browser runs.
  const scripts = html.match(/<script\b[^>]*>/g);
  expect(scripts.filter((s) => s !== '<script>')).toEqual(
    Array(scripts.length - 1).fill(expect.stringMatching(/^<script type="application\/octet-stream" id="[a-z0-9-]+">$/)),
  );
  expect(scripts.filter((s) => s === '<script>')).toHaveLength(1);
  expect(html.match(/<style\b/g)).toHaveLength(1);
  // No inline event handler and no style attribute anywhere in the markup.
  const markup = html.replace(/<script[^>]*>[\s\S]*?<\/script>|<style>[\s\S]*?<\/style>/g, '');
  expect(markup).not.toMatch(/\son[a-z]+\s*=|\sstyle\s*=/i);
});

test('a page whose script was changed does not run it', async ({ page, findings }) => {
  const tampered = html.replace("'Copied.'", "'Copied!'");
  expect(tampered).not.toBe(html);
  const file = join(mkdtempSync(join(tmpdir(), 'mirrowin-csp-')), 'tampered.html');
  writeFileSync(file, tampered);
  findings.opened.add(pathToFileURL(file).href);
  await page.goto(pathToFileURL(file).href);
  await expect(page.locator('html')).toHaveAttribute('lang', 'en');
  await page.waitForTimeout(500);
  await expect(page.locator('html')).not.toHaveAttribute('data-state', 'ready');
  expect(findings.faults.some((f) => f.startsWith('CSP violation: script-src'))).toBe(true);
  findings.faults.length = 0; // expected here
});
