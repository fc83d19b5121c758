#!/usr/bin/env bash
# The extension's tests, after web/run-tests.sh (which builds the native
# programs and writes the agreement inputs the popup is checked on): builds
# the extension, then checks the built manifests and the site list's rules
# in Node, lints the Firefox package (web-ext: no error, no warning), and
# runs the popup, the options page and filling in Debian's headless Chromium
# (Playwright) and Firefox ESR (puppeteer-core over WebDriver BiDi), then
# types the key phrase into both, on a virtual desktop with a window manager,
# while hostile pages try to take the keyboard.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -s build/web/test-data/agreement/cp1252.tsv ] ||
  { echo "extension/run-tests.sh: run web/run-tests.sh first (it writes the agreement inputs)" >&2; exit 1; }

bash extension/build.sh

cd extension
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 timeout 300 npm ci --no-audit --no-fund --loglevel=error
timeout 120 node --test --test-reporter=spec tests/node/*.test.mjs
# web-ext asks the registry for a newer version of itself unless told not to.
NO_UPDATE_NOTIFIER=1 timeout 180 npx web-ext lint --warnings-as-errors --source-dir ../build/extension/firefox
timeout 900 npx playwright test
timeout 300 node --test --test-reporter=spec --test-timeout=120000 tests/firefox/*.test.mjs
timeout 900 node --test --test-reporter=spec --test-timeout=180000 tests/desktop/*.test.mjs
