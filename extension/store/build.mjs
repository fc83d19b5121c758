// Writes the store zip (store.mjs: what is in it) after extension/build.sh:
//   node extension/store/build.mjs --chromium TREE --firefox TREE
//     --chromium-package ZIP --firefox-package XPI --commit COMMIT
//     --out DIR --zip FILE
// DIR gets the zip's files as a tree (the release's check compares them),
// FILE the zip: its entries in name order, each of mode 0644 dated
// SOURCE_DATE_EPOCH, without extra fields, so the same commit gives the
// same bytes.
import { execFileSync } from 'node:child_process';
import { chmodSync, mkdirSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { parseArgs } from 'node:util';
import { ListingError, listingFiles } from './store.mjs';

const { values: options } = parseArgs({
  options: Object.fromEntries(['chromium', 'firefox', 'chromium-package', 'firefox-package', 'commit', 'out', 'zip'].map((name) => [name, { type: 'string' }])),
});
const epoch = Number(process.env.SOURCE_DATE_EPOCH);
if (Object.keys(options).length !== 7 || !Number.isSafeInteger(epoch) || epoch < 0) {
  console.error('usage: SOURCE_DATE_EPOCH=SECONDS build.mjs --chromium TREE --firefox TREE --chromium-package ZIP --firefox-package XPI --commit COMMIT --out DIR --zip FILE');
  process.exit(2);
}

let files;
try {
  files = listingFiles({
    chromiumTree: options.chromium,
    firefoxTree: options.firefox,
    packages: { chromium: options['chromium-package'], firefox: options['firefox-package'] },
    commit: options.commit,
    epoch,
  });
} catch (error) {
  if (!(error instanceof ListingError)) throw error;
  console.error(`extension/store: ${error.message}`);
  process.exit(1);
}

const out = resolve(options.out);
rmSync(out, { recursive: true, force: true });
for (const [name, content] of files) {
  const path = join(out, name);
  mkdirSync(dirname(path), { recursive: true });
  writeFileSync(path, content);
  chmodSync(path, 0o644);
  utimesSync(path, epoch, epoch);
}
const zip = resolve(options.zip);
rmSync(zip, { force: true });
// Names in the C locale's order (the names are ASCII); zip keeps local
// times, so the time zone is UTC; -X leaves out owners and Unix times, -D
// the folders' own entries.
const names = [...files.keys()].sort();
execFileSync('zip', ['-q', '-X', '-9', '-D', '-@', zip], { cwd: out, input: `${names.join('\n')}\n`, env: { ...process.env, TZ: 'UTC0' } });
console.log(zip);
