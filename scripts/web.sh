#!/usr/bin/env bash
# The web page command: installs what is missing, builds the offline page
# build/web/mirrowin.html (one file: the engine as WebAssembly and every code
# page's table inside) and prints its path as the last line. With a display
# it also opens the page in the browser.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh >&2
page=$(bash web/build.sh | tail -n 1)

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  if [ "$(id -u)" -ne 0 ] && command -v xdg-open >/dev/null; then
    xdg-open "$page" >/dev/null 2>&1 &
  else
    # Chromium runs as root only without its sandbox, in a profile of its own.
    chromium --no-sandbox --user-data-dir="$PWD/build/web/browser-profile" "file://$page" >/dev/null 2>&1 &
  fi
fi
echo "$page"
