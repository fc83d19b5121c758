#!/usr/bin/env bash
# The release command: builds every file of a release from the last commit,
# in a clean tree of its own (build/release/src), checks them, and puts them
# into dist/:
#   mirrowin-<version>-win32.zip        the release mirrowin.exe, README.txt and LICENSE.txt
#   mirrowin-<version>-win32.debug      its debug information (the program names it)
#   mirrowin-cli_<version>_<arch>.deb   mirrowin-cli, its manual page and completion
#   mirrowin-<version>.html             the web page, when the tree has one (web/)
#   mirrowin-<version>-site.zip         the page as an installable site, for a static web host
#   mirrowin-<version>-chromium.zip     the browser extension for Chromium and
#   mirrowin-<version>-firefox.xpi      for Firefox (unsigned), when the tree has it
#   mirrowin-<version>-store.zip        its listing in the stores: texts, screenshots, icon
#   SHA256SUMS                          the checksum of each
# Every file is the same, byte for byte, wherever and whenever the same
# commit is built: the only time in them is the commit's (SOURCE_DATE_EPOCH),
# and no path, umask, time zone, locale or file order of the build shows.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

step() { printf '\n==== %s\n' "$*"; }

scripts/install-deps.sh
. scripts/packaged-path.sh

commit=$(git rev-parse HEAD)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "release: the tree has uncommitted changes; the release is built from the last commit, without them" >&2
fi
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct "$commit")}
jobs=$(nproc)

work=$root/build/release
rm -rf "$work"
mkdir -p "$work/src"
git archive "$commit" | tar -x -C "$work/src"
cd "$work/src"

step "the release mirrowin.exe and its zip"
cmake --preset windows-release >/dev/null
cmake --build --preset windows-release -j "$jobs" --target win32-zip
ctest --preset windows-release

step "the Debian package of mirrowin-cli"
cmake --preset cli-release >/dev/null
cmake --build --preset cli-release -j "$jobs" --target deb
ctest --preset cli-release

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/cli-release/CMakeCache.txt)
files=(
  build/windows-release/packaging/"mirrowin-$version-win32.zip"
  build/windows-release/packaging/"mirrowin-$version-win32.debug"
  build/cli-release/packaging/mirrowin-cli_"$version"_*.deb
)

if [ -d web ] && [ -f scripts/web.sh ]; then
  step "the web page and the installable site"
  # The page's build prints the page's path last (and opens it only on a
  # display).
  page=$(env -u DISPLAY -u WAYLAND_DISPLAY bash scripts/web.sh | tail -n 1)
  cp "$page" "$work/mirrowin-$version.html"
  site=$(dirname "$page")/site
  mapfile -t site_files < <(cd "$site" && LC_ALL=C ls -A)
  packaging/win32/make-zip.sh "$work/mirrowin-$version-site.zip" "${site_files[@]/#/$site/}"
  bash packaging/tests/check-site-zip.sh "$work/mirrowin-$version-site.zip" "$site" "$version"
  files+=("$work/mirrowin-$version.html" "$work/mirrowin-$version-site.zip")
fi

if [ -f extension/build.sh ]; then
  step "the browser extension"
  env -u DISPLAY -u WAYLAND_DISPLAY bash extension/build.sh
  bash packaging/tests/check-extension-packages.sh build/extension "$version"
  files+=(build/extension/"mirrowin-$version-chromium.zip" build/extension/"mirrowin-$version-firefox.xpi")
fi

if [ -f extension/store/build.mjs ]; then
  step "the extension's listing in the stores"
  node extension/store/build.mjs --chromium build/extension/chromium --firefox build/extension/firefox \
    --chromium-package build/extension/"mirrowin-$version-chromium.zip" --firefox-package build/extension/"mirrowin-$version-firefox.xpi" \
    --commit "$commit" --out build/store --zip "$work/mirrowin-$version-store.zip"
  bash packaging/tests/check-store-zip.sh "$work/mirrowin-$version-store.zip" build/store build/extension "$version"
  files+=("$work/mirrowin-$version-store.zip")
fi

step "dist/"
rm -rf "$root/dist"
mkdir "$root/dist"
cp "${files[@]}" "$root/dist/"
cd "$root/dist"
mapfile -t names < <(printf '%s\n' "${files[@]##*/}" | LC_ALL=C sort)
sha256sum -- "${names[@]}" >SHA256SUMS
sha256sum --check --quiet SHA256SUMS
ls -l -- "${names[@]}" SHA256SUMS
echo "release $version of commit $commit in $root/dist"
