#!/usr/bin/env bash
# Takes the documents' screenshots of the page (docs/web-*.png) in headless
# Chromium: builds the page and installs what the browser driver needs first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh >&2
. scripts/packaged-path.sh
bash web/build.sh >/dev/null
cd web
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
timeout 120 node screenshots.mjs
