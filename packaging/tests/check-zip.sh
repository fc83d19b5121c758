#!/usr/bin/env bash
# packaging/tests/check-zip.sh ZIP EXE VERSION
#
# The Windows zip holds exactly mirrowin.exe (the release program, byte for
# byte) and README.txt, a text with Windows line endings that names the
# version and tells where the settings live and how to check the checksum.
set -euo pipefail
# The tools' output is read in their own words, whatever the locale.
export LC_ALL=C

zip=$1
exe=$2
version=$3

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

names=$(unzip -Z1 "$zip")
[ "$names" = $'mirrowin.exe\nREADME.txt' ] || fail "the zip holds: $(tr '\n' ' ' <<<"$names")"

unzip -p "$zip" mirrowin.exe | cmp -s - "$exe" || fail "the zip's mirrowin.exe is not the release program"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -p "$zip" README.txt >"$work/README.txt"
line_feeds=$(tr -cd '\n' <"$work/README.txt" | wc -c)
crlf=$(grep -c $'\r$' "$work/README.txt" || true)
returns=$(tr -cd '\r' <"$work/README.txt" | wc -c)
[ "$line_feeds" -gt 0 ] && [ "$crlf" = "$line_feeds" ] && [ "$returns" = "$line_feeds" ] &&
  [ "$(tail -c 2 "$work/README.txt" | od -An -tx1 | tr -d ' \n')" = 0d0a ] ||
  fail "README.txt: $line_feeds line feeds, $crlf lines ending in CR LF, $returns carriage returns"
readme=$(cat "$work/README.txt")
for text in "Mirrowin $version" "mirrowin.INI" "SHA256SUMS" "certutil -hashfile mirrowin-$version-win32.zip SHA256"; do
  grep -qF "$text" <<<"$readme" || fail "README.txt does not say \"$text\""
done
if grep -q '@[A-Z_]*@' <<<"$readme"; then
  fail "README.txt has a placeholder left: $(grep -o '@[A-Z_]*@' <<<"$readme" | head -1)"
fi
echo "mirrowin.exe and README.txt ($line_feeds lines, all CR LF)"
