#!/usr/bin/env bash
# Installs, from Debian's packages, everything needed to build Mirrowin and run
# its tests: native toolchain, clang with libFuzzer, GoogleTest, Google
# Benchmark, MinGW-w64 for 32-bit Windows, 32-bit Wine, Xvfb, the locales
# the code-page tests start Wine in, the tools the release is packaged and
# checked with, and for the web page the WebAssembly libraries, Node and
# Chromium. Skips whatever is already there.
#
# scripts/install-deps.sh --cli installs only what building mirrowin-cli
# alone needs (the run command without a display).
set -euo pipefail

packages=(
  cmake make g++ clang libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  g++-mingw-w64-i686 mingw-w64-tools
  wine wine32:i386 fonts-wine
  xvfb xauth locales
  dpkg-dev lintian zip unzip
  # the web page: its engine for WebAssembly, Node for its build and tests,
  # the browser its tests drive
  wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32
  nodejs chromium
)
if [ "${1:-}" = --cli ]; then
  packages=(cmake make g++)
fi
# The test locales, written once for the build and this script.
mapfile -t locales_needed < <(sed -n 's/^\([^#][^ ]*\) .*/\1/p' "$(dirname "$0")/../cmake/test-locales.txt")

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root dpkg --add-architecture i386
  fi
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

[ "${1:-}" = --cli ] && exit 0

have_locales=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')
regenerate=0
for l in "${locales_needed[@]}"; do
  norm=$(echo "$l" | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')
  if ! grep -qx "$norm" <<<"$have_locales"; then
    as_root sed -i "s/^# *\($l UTF-8\)/\1/" /etc/locale.gen
    grep -q "^$l UTF-8" /etc/locale.gen || echo "$l UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    regenerate=1
  fi
done
if [ $regenerate -eq 1 ]; then
  as_root locale-gen
fi
