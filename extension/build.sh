#!/usr/bin/env bash
# Builds the browser extension: the page's engine and tables (web/build.sh),
# then the unpacked trees build/extension/chromium and build/extension/firefox
# (their manifests differ) and their packages,
# build/extension/mirrowin-<version>-chromium.zip and
# build/extension/mirrowin-<version>-firefox.xpi (unsigned). Prints what it built.
#
# The packages are the same bytes wherever and whenever the same tree is
# built: their entries in a fixed order (by name, in the C locale), dated
# SOURCE_DATE_EPOCH (the last commit's time when it is not set), with fixed
# modes and no extra fields. The version is CMake's (project() in
# CMakeLists.txt), as the native build configured it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash web/build.sh >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/native/CMakeCache.txt)
[ -n "$version" ] || { echo "extension/build.sh: no version in build/native/CMakeCache.txt" >&2; exit 1; }
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 0)}

out=build/extension
mkdir -p "$out"
node extension/build.mjs --generated build/native/web/generated --wasm build/web/engine/mirrowin-engine.wasm --tables build/web/tables \
  --site-table build/web/site-table.bin --known-sites build/web/known-sites.bin --version "$version" --out "$out" >/dev/null

# package TREE FILE: the tree's files in a zip, as above.
package() {
  local tree=$1 file=$2 stage
  stage=$(mktemp -d)
  cp -R "$tree/." "$stage/"
  find "$stage" -type d -exec chmod 0755 {} + && find "$stage" -type f -exec chmod 0644 {} +
  find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  rm -f "$file"
  (cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort | TZ=UTC0 zip -q -X -9 -D -@ "$stage.zip")
  mv "$stage.zip" "$file"
  rm -rf "$stage"
}
package "$out/chromium" "$out/mirrowin-$version-chromium.zip"
package "$out/firefox" "$out/mirrowin-$version-firefox.xpi"

for built in "$out/chromium" "$out/firefox" "$out/mirrowin-$version-chromium.zip" "$out/mirrowin-$version-firefox.xpi"; do
  echo "$PWD/$built"
done
