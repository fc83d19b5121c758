#!/usr/bin/env bash
# packaging/tests/check-site-zip.sh ZIP SITE-DIR VERSION
#
# The site zip holds exactly the files of the built site (SITE-DIR), byte for
# byte, at its top level: the page, its script and style, the manifest, the
# icons, the service worker (its build, and so its cache, named by VERSION),
# the host's _headers, and the licence when the tree has one.
set -euo pipefail
export LC_ALL=C

zip=$1
site=$2
version=$3

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

names=$(unzip -Z1 "$zip" | sort)
expected=$(cd "$site" && ls -A | sort)
[ "$names" = "$expected" ] || fail "the zip holds: $(tr '\n' ' ' <<<"$names"); the site: $(tr '\n' ' ' <<<"$expected")"
for name in index.html manifest.webmanifest sw.js _headers icon-192.png icon-512.png; do
  grep -qxF "$name" <<<"$names" || fail "the zip has no $name"
done
if [ -f LICENSE ]; then grep -qxF LICENSE <<<"$names" || fail "the zip has no LICENSE"; fi
while IFS= read -r name; do
  unzip -p "$zip" "$name" | cmp -s - "$site/$name" || fail "the zip's $name is not the built site's"
done <<<"$names"
unzip -p "$zip" sw.js | grep -q "\"build\": \"$version-[0-9a-f]\{16\}\"" || fail "sw.js does not name its build by version $version"
echo "the site: $(wc -l <<<"$names") files"
