#!/usr/bin/env bash
# packaging/win32/make-zip.sh ZIP FILE...
#
# Writes ZIP with FILE... at its top level, in the order given, and nothing
# of the machine or the time of the build: each entry dated
# SOURCE_DATE_EPOCH (zip keeps local time, so the time zone is fixed to UTC),
# with mode 0644, and no extra fields (owner, Unix times).
set -euo pipefail

zip=$1
shift
: "${SOURCE_DATE_EPOCH:?SOURCE_DATE_EPOCH must be set (scripts/release.sh sets it from the commit)}"

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
names=()
for file in "$@"; do
  name=$(basename "$file")
  cp "$file" "$stage/$name"
  chmod 0644 "$stage/$name"
  touch -d "@$SOURCE_DATE_EPOCH" "$stage/$name"
  names+=("$name")
done

rm -f "$zip"
(cd "$stage" && TZ=UTC0 zip -q -X -9 "$stage/out.zip" -- "${names[@]}")
mv "$stage/out.zip" "$zip"
