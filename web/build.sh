#!/usr/bin/env bash
# Builds the page: the tables tool in the native build (build/native), the tables, the WebAssembly engine in
# build/web/engine (with the tables' holders.bin inside), then
# build/web/mirrowin.html, whose path it prints, and the installable site
# build/web/site/. Beside them, build/web/site-table.bin is the site's table
# and build/web/known-sites.bin the known sites' table, which the browser
# extension gives the engine (the page carries neither).
# scripts/web.sh installs what is needed first; the tests call this directly.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs" --target mirrowin-page-tables site-table known-sites-table >/dev/null
rm -rf build/web/tables && mkdir -p build/web/tables
build/native/web/mirrowin-page-tables build/web/tables
cmake -S web/engine -B build/web/engine --toolchain "$PWD/web/engine/toolchain-wasm32-wasi.cmake" \
  -DMIRROWIN_CODE_PAGE_HOLDERS="$PWD/build/web/tables/holders.bin" >/dev/null
cmake --build build/web/engine -j "$jobs" >/dev/null
cp build/native/site/site-table.bin build/web/site-table.bin
cp build/native/knownsites/known-sites.bin build/web/known-sites.bin
node web/build-page.mjs --generated build/native/web/generated --wasm build/web/engine/mirrowin-engine.wasm --tables build/web/tables --out build/web/mirrowin.html
# The installable site beside it, for a static web host; its cache is named
# by the version of project() and the files.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/native/CMakeCache.txt)
rm -rf build/web/site
node web/build-page.mjs --generated build/native/web/generated --wasm build/web/engine/mirrowin-engine.wasm --tables build/web/tables --site build/web/site --version "$version"
echo "$PWD/build/web/mirrowin.html"
