#!/usr/bin/env bash
# Takes the store listing's screenshots of the real extension in headless
# Chromium (screenshots.mjs) for a language, into
# extension/store/LANGUAGE/screenshots/: builds the extension and installs
# what the browser driver needs first.
#   bash extension/store/screenshots.sh [LANGUAGE]   (en by default)
set -euo pipefail
cd "$(dirname "$0")/../.."
language=${1:-en}
scripts/install-deps.sh >&2
. scripts/packaged-path.sh
bash extension/build.sh >/dev/null
cd extension
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 timeout 300 npm ci --no-audit --no-fund --loglevel=error
timeout 300 node store/screenshots.mjs "$language"
