#!/usr/bin/env bash
# packaging/tests/check-store-zip.sh ZIP TREE PACKAGES VERSION
#
# The store zip (extension/store/build.mjs) holds exactly the files of TREE,
# byte for byte: at its top the README, which names every file of the zip,
# the store icon (128 x 128) and the reviewers' notes of VERSION, with the
# SHA-256 of the Firefox package in PACKAGES (build/extension); for each
# language, every text (a reason for each permission the Chromium package
# asks for) and, for the default language (en) at least,
# the screenshots committed in extension/store/, each a 1280 x 800 PNG
# without alpha. Every entry is a file of mode 0644 dated
# SOURCE_DATE_EPOCH, in name order, with no extra fields.
set -euo pipefail
export LC_ALL=C

zip=$1
tree=$2
packages=$3
version=$4
source=$(cd "$(dirname "$0")/../.." && pwd)/extension/store
: "${SOURCE_DATE_EPOCH:?SOURCE_DATE_EPOCH must be set (scripts/release.sh sets it from the commit)}"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

[ -s "$zip" ] || fail "no $zip"
names=$(unzip -Z1 "$zip")
[ "$names" = "$(sort <<<"$names")" ] || fail "$zip: its entries are not in name order"
expected=$(cd "$tree" && find . -type f -printf '%P\n' | sort)
[ "$names" = "$expected" ] || fail "$zip holds other files than $tree: $(diff <(echo "$expected") <(echo "$names") | head -n 5 | tr '\n' ' ')"
while IFS= read -r name; do
  unzip -p "$zip" "$name" | cmp -s - "$tree/$name" || fail "$zip: $name is not the tree's"
done <<<"$names"

for name in README.txt icon-128.png reviewer-notes.txt en/description.txt; do
  grep -qxF "$name" <<<"$names" || fail "$zip has no $name"
done
# The README explains every file (a screenshot by its folder).
readme=$(unzip -p "$zip" README.txt)
while IFS= read -r name; do
  case $name in README.txt) continue ;; */screenshots/*) name=screenshots/ ;; */*) name=${name#*/} ;; esac
  grep -qF "$name" <<<"$readme" || fail "the README does not say where $name goes"
done <<<"$names"
grep -q "^Mirrowin $version:" <<<"$readme" || fail "the README is not of version $version"
grep -q "^Mirrowin $version, built from commit [0-9a-f]\{40\}" <(unzip -p "$zip" reviewer-notes.txt) || fail "the reviewers' notes do not name version $version and its commit"
unzip -p "$zip" reviewer-notes.txt | grep -qF "$(sha256sum "$packages/mirrowin-$version-firefox.xpi" | cut -d' ' -f1)" ||
  fail "the reviewers' notes do not give the Firefox package's SHA-256"

# 128 x 128 for the icon, 1280 x 800 of 8-bit RGB (no alpha) for each screenshot: the PNG header's width, height, depth and colour type.
png_header() { unzip -p "$zip" "$1" | od -An -tu1 -j16 -N10 | tr -s ' ' | sed 's/^ //'; }
[ "$(png_header icon-128.png | cut -d' ' -f1-8)" = "0 0 0 128 0 0 0 128" ] || fail "icon-128.png is not 128 x 128"
shots=$(cd "$source/en/screenshots" && ls)
[ -n "$shots" ] || fail "no screenshots in $source/en/screenshots"
permissions=$(unzip -p "$packages/mirrowin-$version-chromium.zip" manifest.json |
  node -e 'process.stdout.write(JSON.parse(require("fs").readFileSync(0, "utf8")).permissions.join("\n"))')
languages=$(grep -o '^[^/]*/' <<<"$names" | sort -u | tr -d /)
for language in $languages; do
  for text in name summary description privacy-policy single-purpose screenshot-captions $(sed 's/^/permission-/' <<<"$permissions"); do
    [ -s "$tree/$language/$text.txt" ] || fail "$zip: $language has no $text.txt"
  done
  [ "$language" = en ] || grep -q "^$language/screenshots/" <<<"$names" || continue
  for shot in $shots; do
    grep -qxF "$language/screenshots/$shot" <<<"$names" || fail "$zip: $language has no screenshots/$shot"
    [ "$(png_header "$language/screenshots/$shot")" = "0 0 5 0 0 0 3 32 8 2" ] || fail "$language/screenshots/$shot is not 1280 x 800 RGB without alpha"
    unzip -p "$zip" "$language/screenshots/$shot" | cmp -s - "$source/$language/screenshots/$shot" || fail "$language/screenshots/$shot is not the one in extension/store"
  done
done

# A zip's times have two seconds' steps: zip rounds an odd second up.
stamp=$(TZ=UTC0 date -d "@$((SOURCE_DATE_EPOCH + SOURCE_DATE_EPOCH % 2))" +%Y%m%d.%H%M%S)
bad=$(TZ=UTC0 zipinfo -T "$zip" | awk -v stamp="$stamp" '$1 ~ /^[-dl]/ && ($1 != "-rw-r--r--" || $7 != stamp) { print $NF }' | head -n 3)
[ -z "$bad" ] || fail "$zip: entries not of mode 0644 or not dated $stamp: $bad"
extra=$(zipinfo -v "$zip" | grep 'length of extra field' | grep -vc ' 0 bytes$' || true)
[ "$extra" = 0 ] || fail "$zip: $extra entries with extra fields (owner, Unix times)"
echo "$zip: $(wc -l <<<"$names") files, the listing in ${languages//$'\n'/ }"
