#!/usr/bin/env bash
# The desktop entry, the AppStream metainfo and the manual page pass their validators and
# name the version being built, and the icons rendered at build time have their sizes.
set -euo pipefail
src=$1 made=$2 version=$3 game=$4
for tool in appstreamcli desktop-file-validate man dpkg-parsechangelog; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
appstreamcli validate --no-net "$src/vortiq-arena.metainfo.xml"
desktop-file-validate "$src/vortiq-arena.desktop"
# man --warnings prints nothing on a clean page, whatever its exit code.
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
             "$made/vortiq-arena.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "man --warnings: $warnings"; exit 1; }
# The page names every option the game's own usage names, and every key it takes.
page=$(MANWIDTH=200 man -l "$made/vortiq-arena.6.gz" 2>/dev/null)
options=$("$game" --help | grep -oE -- '(^| )--?[a-z][a-z-]*' | tr -d ' ' | sort -u)
[ -n "$options" ] || { echo "no options in the usage of $game"; exit 1; }
for word in $options F11 Alt+Enter Escape Tab Shift+Tab Return Space Y N \
            XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME; do
  grep -qw -- "$word" <<<"$page" || { echo "the manual page never says $word"; exit 1; }
done
# A new version is announced everywhere a player or a package manager reads it.
changelog=$(dpkg-parsechangelog -l "$src/changelog" -S Version)
[ "${changelog%-*}" = "$version" ] || { echo "changelog is at $changelog, not $version"; exit 1; }
grep -q "<release version=\"$version\"" "$src/vortiq-arena.metainfo.xml" ||
  { echo "the metainfo has no release $version"; exit 1; }
grep -q "^\.TH .*\"Vortiq Arena $version\"" "$src/vortiq-arena.6" ||
  { echo "the manual page is not of $version"; exit 1; }
for size in 16 32 48 64 128 256; do
  png=$made/icons/$size/vortiq-arena.png
  # Width and height: the two big-endian words after "IHDR".
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" |
                  awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || { echo "$png is ${w}x$h"; exit 1; }
done
echo "metadata: valid"
