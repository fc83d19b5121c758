#!/usr/bin/env bash
# The documents lead where they say: every relative link and picture of a
# Markdown file of the tree names a file that exists and, with a #section,
# a heading of that file (by the anchors GitHub gives headings); and every
# docs/<name>.md that any file of the tree mentions exists. Run on a tree
# given as the argument (the project's by default).
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"

# The tree's own files: not what the build, npm or git put there.
tree_files() {
  find . \( -name build -o -name node_modules -o -name .git -o -name dist \) -prune -o -type f "$@" -print |
    sed 's|^\./||' | LC_ALL=C sort
}

# The anchors of a Markdown file's headings, one a line: lower case, ASCII
# punctuation but - and _ dropped, blanks made -, a repeated one numbered.
anchors() {
  awk '
    /^```/ { fenced = !fenced; next }
    fenced || !/^#+ / { next }
    {
      text = $0; sub(/^#+ +/, "", text); sub(/ +#*$/, "", text)
      text = tolower(text)
      gsub(/[!-,.\/:-@[-^`{-~]/, "", text)
      gsub(/ /, "-", text)
      if (text in seen) print text "-" seen[text]++; else { seen[text] = 1; print text }
    }
  ' "$1"
}

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

links=0
while read -r doc; do
  # "line<TAB>target" for each link or picture outside fenced code.
  while IFS=$'\t' read -r line target; do
    links=$((links + 1))
    case $target in
      http:* | https:* | mailto:*) continue ;;
    esac
    file=${target%%#*}
    section=
    [[ $target = *#* ]] && section=${target#*#}
    if [ -z "$file" ]; then
      path=$doc
    else
      path=$(dirname "$doc")/$file
    fi
    if [ ! -e "$path" ]; then
      fail "$doc:$line: the link $target leads to no file"
    elif [ -n "$section" ] && [[ $path = *.md ]] && ! anchors "$path" | grep -qxF -- "$section"; then
      fail "$doc:$line: ${file:-$doc} has no section #$section ($(anchors "$path" | tr '\n' ' '))"
    fi
  done < <(awk '
    /^```/ { fenced = !fenced; next }
    fenced { next }
    {
      rest = $0
      while (match(rest, /\]\([^) ]+\)/)) {
        print NR "\t" substr(rest, RSTART + 2, RLENGTH - 3)
        rest = substr(rest, RSTART + RLENGTH)
      }
    }
  ' "$doc")
done < <(tree_files -name '*.md')
[ $links -gt 0 ] || fail "no link found in the tree's Markdown files"

# A document named in any text of the tree (a script, a manual page, the
# Windows readme) exists.
while IFS=: read -r file line name; do
  [ -e "$name" ] || fail "$file:$line: names $name, which does not exist"
done < <(tree_files -size -1024k | xargs -d '\n' grep -IHnoE 'docs/[A-Za-z0-9_-]+\.md' || true)

[ $failures -eq 0 ] || exit 1
echo "docs: $links links lead to their files and sections"
