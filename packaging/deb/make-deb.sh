#!/usr/bin/env bash
# packaging/deb/make-deb.sh BUILD-DIR VERSION ARCHITECTURE COPYRIGHT OUT.deb
#
# Builds the Debian package of mirrowin-cli from a build tree (the
# cli-release preset): what `cmake --install` puts under /usr, made into a
# package the way Debian's helpers do it (binary stripped, manual page and
# changelog compressed without a time stamp, copyright, md5sums, the library
# dependencies from dpkg-shlibdeps), with fixed modes, owners and times so
# that the same build gives the same bytes. SOURCE_DATE_EPOCH dates the
# changelog entry and every file.
set -euo pipefail

build=$1
version=$2
architecture=$3
copyright=$4
out=$5
: "${SOURCE_DATE_EPOCH:?SOURCE_DATE_EPOCH must be set (scripts/release.sh sets it from the commit)}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# dpkg-shlibdeps expects the package tree at debian/<package> beside a
# debian/control.
package=$work/debian/mirrowin-cli
mkdir -p "$package"
touch "$work/debian/control"

DESTDIR=$package cmake --install "$build" --prefix /usr --component cli >/dev/null

strip --strip-unneeded --remove-section=.comment --remove-section=.note "$package/usr/bin/mirrowin-cli"
gzip -9n "$package/usr/share/man/man1/mirrowin-cli.1"

doc=$package/usr/share/doc/mirrowin-cli
mkdir -p "$doc"
cp "$copyright" "$doc/copyright"
{
  printf 'mirrowin-cli (%s) stable; urgency=medium\n\n' "$version"
  printf '  * Release %s.\n\n' "$version"
  printf ' -- Mirrowin developers <mirrowin@example.com>  %s\n' \
    "$(LC_ALL=C date -u -R -d "@$SOURCE_DATE_EPOCH")"
} | gzip -9n >"$doc/changelog.gz"

# (It also warns that the tree is not where debhelper would have put it.)
depends=$(cd "$work" && dpkg-shlibdeps -O debian/mirrowin-cli/usr/bin/mirrowin-cli 2>"$work/shlibdeps.err" |
  sed -n 's/^shlibs:Depends=//p')
grep -v "should already be installed in their package's directory" "$work/shlibdeps.err" >&2 || true
[ -n "$depends" ] || { echo "make-deb: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

# As dpkg-gencontrol counts: a KiB or part of one per file, one per directory.
installed_size=$(find "$package/usr" -printf '%y %s\n' |
  awk '$1 == "f" { total += int(($2 + 1023) / 1024) } $1 != "f" { total += 1 } END { print total }')

mkdir -p "$package/DEBIAN"
(cd "$package" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$package/DEBIAN/md5sums"
cat >"$package/DEBIAN/control" <<CONTROL
Package: mirrowin-cli
Version: $version
Architecture: $architecture
Maintainer: Mirrowin developers <mirrowin@example.com>
Installed-Size: $installed_size
Depends: $depends
Section: utils
Priority: optional
Description: passwords from a phrase only you remember
 mirrowin-cli turns a key phrase that only you remember, plus optional
 information about the site and your login there, into a password for that
 one purpose. The same inputs always give the same password, the one the
 Windows program Mirrowin gives: nothing is stored, so any password can be
 made again anywhere.
 .
 The key phrase is asked for on the terminal without being shown, or read
 from standard input; it is never an argument.
CONTROL

# Modes as Debian's helpers leave them, whatever the umask was.
find "$package" -type d -exec chmod 0755 {} +
find "$package" -type f -exec chmod 0644 {} +
chmod 0755 "$package/usr/bin/mirrowin-cli"
find "$package" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

rm -f "$out"
dpkg-deb --root-owner-group --threads-max=1 -Zxz --build "$package" "$out" >/dev/null
